// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The time warping of the score on sequences of known shape: the same frames cost nothing at
// any tempo, a constant difference costs what the step weights say, the frames that differ are
// the ones found, and the costliest stretch is the first of the highest.
#include <QTest>

#include "SpeechAlignment.h"

#include <cmath>

using namespace velaro;

namespace {

// `frames` frames of kCepstra coefficients: frame f is a slow curve of f, plus `offset` on
// every coefficient.
std::vector<float> frames(int count, double stretch = 1.0, float offset = 0.0f) {
    std::vector<float> out(size_t(count) * kCepstra);
    for (int f = 0; f < count; ++f)
        for (int c = 0; c < kCepstra; ++c)
            out[size_t(f) * kCepstra + size_t(c)] =
                float(std::sin(0.2 * std::floor(f / stretch) + c)) + offset;
    return out;
}

}  // namespace

class TestSpeechAlignment : public QObject {
    Q_OBJECT
private slots:
    // A recording of the model's frames, each held one, two or three times as long: the path
    // finds them all, and nothing differs.
    void theSameFramesAtAnyTempoCostNothing_data() {
        QTest::addColumn<int>("stretch");
        QTest::newRow("the same tempo") << 1;
        QTest::newRow("twice as slow") << 2;
        QTest::newRow("three times as slow") << 3;
    }
    void theSameFramesAtAnyTempoCostNothing() {
        QFETCH(int, stretch);
        const int cols = 40, rows = cols * stretch;
        const SpeechAlignment a = alignSpeech(frames(rows, stretch), rows, frames(cols), cols);
        QVERIFY(a.ok);
        QCOMPARE(a.cost, 0.0);
        QCOMPARE(int(a.rowCost.size()), rows);
        for (double c : a.rowCost) QCOMPARE(c, 0.0);
    }

    // Every frame apart by the same distance d: the diagonal path, its first cell once and every
    // other step twice, over rows + columns.
    void aConstantDifferenceCostsWhatTheStepsWeigh() {
        const int n = 30;
        const float d = 0.5f;
        const SpeechAlignment a = alignSpeech(frames(n, 1, d), n, frames(n), n);
        QVERIFY(a.ok);
        QVERIFY(std::abs(a.cost - d * (2.0 * n - 1) / (2.0 * n)) < 1e-6);
        for (double c : a.rowCost) QVERIFY(std::abs(c - d) < 1e-6);
    }

    // Ten frames of the recording replaced by something else: they are the costliest stretch.
    void theFramesThatDifferAreFound() {
        const int n = 60;
        std::vector<float> rec = frames(n);
        for (int f = 25; f < 35; ++f)
            for (int c = 0; c < kCepstra; ++c) rec[size_t(f) * kCepstra + size_t(c)] = 5.0f;
        const SpeechAlignment a = alignSpeech(rec, n, frames(n), n);
        QVERIFY(a.ok);
        QVERIFY(a.cost > 0);
        QCOMPARE(costliestStretch(a.rowCost, 10), 25);
        for (int f = 0; f < n; ++f)
            if (f < 24 || f > 35)
                QVERIFY2(a.rowCost[size_t(f)] < 0.5, qPrintable(QString::number(f)));
    }

    // A set cancel flag: no alignment.
    void aCancelledAlignmentIsNone() {
        std::atomic<bool> cancel{true};
        QVERIFY(!alignSpeech(frames(20), 20, frames(20), 20, &cancel).ok);
    }

    void theCostliestStretchIsTheFirstOfTheHighest_data() {
        QTest::addColumn<std::vector<double>>("rowCost");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("start");
        QTest::newRow("at the start") << std::vector<double>{5, 5, 1, 1, 1, 1} << 2 << 0;
        QTest::newRow("at the end") << std::vector<double>{1, 1, 1, 1, 5, 5} << 2 << 4;
        QTest::newRow("in the middle") << std::vector<double>{1, 2, 6, 6, 2, 1} << 3 << 1;
        QTest::newRow("equal sums: the first") << std::vector<double>{3, 1, 1, 3, 1} << 2 << 0;
        QTest::newRow("one high row in a wide window")
            << std::vector<double>{0, 0, 0, 0, 9, 0, 0, 0} << 3 << 2;
        QTest::newRow("no more rows than the window") << std::vector<double>{1, 9, 1} << 3 << 0;
        QTest::newRow("fewer rows than the window") << std::vector<double>{1, 9} << 5 << 0;
    }
    void theCostliestStretchIsTheFirstOfTheHighest() {
        QFETCH(std::vector<double>, rowCost);
        QFETCH(int, window);
        QFETCH(int, start);
        QCOMPARE(costliestStretch(rowCost, window), start);
    }
};

QTEST_GUILESS_MAIN(TestSpeechAlignment)
#include "tst_speech_alignment.moc"
