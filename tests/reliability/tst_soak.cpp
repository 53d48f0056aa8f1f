// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Hours of automatic play on the manual clock with the fake engine: the sentence page reading
// aloud, the word page's browse cycle and the mini word strip, each sound ended by the test and
// the pauses run out. After the long run the process holds no more memory than after the first
// half hour, no more timers or child objects, and the Temp folder holds no more files.

#include "AppContext.h"
#include "BrowseMode.h"
#include "Clock.h"
#include "Resident.h"
#include "TMainForm.h"
#include "TMiniForm.h"
#include "TTextFrame01.h"
#include "TWordFrame01.h"
#include "TestProgram.h"
#include "TextShell.h"
#include "WordShell.h"
#include "WordsPages.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace velaro;

namespace {

constexpr qint64 kHourMs = 3600 * 1000;
constexpr qint64 kWarmUpMs = kHourMs / 2;
constexpr int kSoundMs = 1500;  // how long each sound plays before the test ends it

// One automatic play cycle of the program: how it is started, and the program it runs in.
struct Cycle {
    std::unique_ptr<test::TestProgram> program;
    std::function<bool()> start;  // false: the cycle could not be started
};

Cycle sentencePage() {
    auto shell = std::make_unique<TextShell>(sampleCourse(), sampleLessons(), [](SettingsFile& s) {
        s.writeString(QStringLiteral("Text"), QStringLiteral("Loop"), QStringLiteral("1"));
        s.writeString(QStringLiteral("Text"), QStringLiteral("SpeakTimes"), QStringLiteral("1"));
        s.writeString(QStringLiteral("Text"), QStringLiteral("JGTime"), QStringLiteral("1"));
    });
    TextShell* raw = shell.get();
    return {std::move(shell), [raw] {
                TTextFrame01* page = raw->openPage();
                if (!page) return false;
                page->findChild<QPushButton*>(QStringLiteral("sBitBtn1"))->click();
                return true;
            }};
}

Cycle wordBrowse() {
    auto shell = std::make_unique<WordShell>([](SettingsFile& s) {
        const QString section = QStringLiteral("WordCJ");
        s.writeString(section, QStringLiteral("Lesson"), QStringLiteral("Velaro第3课"));
        s.writeString(section, QStringLiteral("SpeakTimes"), QStringLiteral("1"));
        s.writeString(section, QStringLiteral("JGTime"), QStringLiteral("1"));
    });
    WordShell* raw = shell.get();
    return {std::move(shell), [raw] {
                TWordFrame01* page = raw->openPage();
                if (!page) return false;
                page->browse()->sBitBtn1->click();
                return true;
            }};
}

Cycle miniStrip() {
    auto program = std::make_unique<test::TestProgram>();
    program->copyData(test::fixtureDataDir());
    program->writeConfig(QStringLiteral("[WordMini]\nSpeakTimes=1\nJGTime=1\n"));
    registerWordsPages(program->pages, program->windows);
    program->start();
    test::TestProgram* raw = program.get();
    return {std::move(program), [raw] {
                raw->main().MainPan->Main_SpeedButton_03->click();
                raw->clock.advance(100);  // the home button presses the bar's button
                auto* mini = AppContext::window<TMiniForm>(raw->ctx->windows().MiniForm);
                if (!mini || !mini->isVisible()) return false;
                raw->clock.advance(2);  // the load, then the first word sounds
                return true;
            }};
}

// Everything that could pile up over the hours: objects under the windows, the program's timers
// and the armed ones.
struct Census {
    int objects = 0;
    int timers = 0;
    int armed = 0;
    QStringList tempFiles;
};

Census census(test::TestProgram& program) {
    Census c;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        c.objects += int(w->findChildren<QObject*>().size());
        c.timers += int(w->findChildren<Timer*>().size());
    }
    c.armed = program.clock.armedCount();
    c.tempFiles = QDir(program.path(QStringLiteral("Temp")))
                      .entryList(QDir::Files | QDir::Hidden | QDir::System);
    return c;
}

}  // namespace

class TestSoak : public QObject {
    Q_OBJECT
private slots:
    void hoursOfAutomaticPlay_data() {
        QTest::addColumn<QString>("cycle");
        QTest::addColumn<int>("hours");
        QTest::newRow("sentence page reading") << QStringLiteral("sentence") << 8;
        QTest::newRow("word page browse") << QStringLiteral("word") << 8;
        QTest::newRow("mini word strip") << QStringLiteral("mini") << 8;
    }

    void hoursOfAutomaticPlay() {
        QFETCH(QString, cycle);
        QFETCH(int, hours);
        Cycle c = cycle == QLatin1String("sentence") ? sentencePage()
                  : cycle == QLatin1String("word")   ? wordBrowse()
                                                     : miniStrip();
        test::TestProgram& p = *c.program;
        QVERIFY(c.start());
        QVERIFY(p.ctx->AutoPlaying);

        qint64 plays = 0;
        // One sound: it plays, the test ends it, the pause runs out and the next one starts.
        const auto runFor = [&](qint64 ms) {
            const qint64 until = p.clock.tickCount() + ms;
            while (p.clock.tickCount() < until) {
                p.clock.advance(kSoundMs);
                p.finishSound();
                p.clock.advance(1000 + 2);
                // The spy's own records would grow with the run; only their number is kept.
                plays += p.player.plays.size();
                p.player.plays.clear();
                p.player.clearLog();
            }
        };

        runFor(kWarmUpMs);
        const qint64 rssStart = soak::residentBytes();
        const Census before = census(p);
        const qint64 playsBefore = plays;
        runFor(hours * kHourMs - kWarmUpMs);
        const qint64 rssEnd = soak::residentBytes();
        const Census after = census(p);

        qInfo(
            "%s: %lld sounds in %d simulated hours; resident memory %lld KiB after the first "
            "half hour, %lld KiB at the end; %d objects, %d timers (%d armed), Temp: %s",
            qPrintable(cycle), plays, hours, rssStart / 1024, rssEnd / 1024, after.objects,
            after.timers, after.armed, qPrintable(after.tempFiles.join(QLatin1Char(' '))));

        // The cycle kept going the whole time: about one sound per sound-and-pause.
        QVERIFY(p.ctx->AutoPlaying);
        const qint64 expected = (hours * kHourMs - kWarmUpMs) / (kSoundMs + 1002);
        QVERIFY2(
            plays - playsBefore >= expected * 9 / 10,
            qPrintable(
                QStringLiteral("%1 of about %2 sounds").arg(plays - playsBefore).arg(expected)));
        QVERIFY(p.dialogs.shown.isEmpty());

        QCOMPARE(after.objects, before.objects);
        QCOMPARE(after.timers, before.timers);
        QVERIFY(after.armed <= before.armed);
        QCOMPARE(after.tempFiles, before.tempFiles);
        // Noise: allocator pages and caches that settle; a leak of even a few hundred bytes per
        // sound over thousands of sounds is well above it.
        QVERIFY(rssStart > 0 && rssEnd > 0);
#if defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer holds freed memory in its quarantine (up to 256 MB), so the resident
        // size grows without a leak there; LeakSanitizer checks the leaks of that build.
#else
        QVERIFY2(rssEnd - rssStart < 2 * 1048576,
                 qPrintable(QStringLiteral("grew by %1 KiB").arg((rssEnd - rssStart) / 1024)));
#endif
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
