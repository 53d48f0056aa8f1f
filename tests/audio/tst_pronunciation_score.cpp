// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AudioTestUtil.h"
#include "Mp3Encoding.h"
#include "PronunciationScore.h"
#include "SpeechFixtures.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <map>

using namespace velaro;
using namespace velaro::testutil;
using Hint = PronunciationResult::Hint;

// QVariant carries these types through the data tables, since QFETCH reads a column back by its
// registered type; Hint and PcmAudio are both columns of hints_data. The macro specialises a
// template of Qt's and so has to stand outside any namespace.
Q_DECLARE_METATYPE(velaro::PronunciationResult::Hint)
Q_DECLARE_METATYPE(velaro::PcmAudio)

namespace {

// How a learner's recording of the same text is made from espeak-ng speech.
enum class Take { SameVoice, OtherVoice, Faster, Slower, LittleNoise };

}  // namespace

// Take can only be registered once its unnamed namespace is closed, and before the class uses it
// as a column type.
Q_DECLARE_METATYPE(Take)

class TestPronunciationScore : public QObject {
    Q_OBJECT

private:
    // Working directory handed to speak() for every synthesis, so it has to outlive all calls of
    // said(). It is removed together with the test object.
    QTemporaryDir dir_;
    // Each text is synthesised once per voice and speed. The container must keep its elements in
    // place: said() and model() return references into it, and tests hold on to one while further
    // texts are added. A std::map does so on insertion, a vector or QHash would not.
    std::map<QString, PcmAudio> speech_;

    // Models as the content build makes them (symbols in "pt" at 120 words a minute).
    const PcmAudio& said(const QString& voice, int wpm, const QString& text) {
        // Voice, speed and text all go into the key, for example "pt|120|jota", so the model and a
        // take of the same text at 130 words a minute are separate entries.
        const QString key =
            voice + QLatin1Char('|') + QString::number(wpm) + QLatin1Char('|') + text;
        auto it = speech_.find(key);
        if (it == speech_.end()) {
            auto pcm = speak(dir_.path(), voice, wpm, text);
            // QVERIFY returns without a value and so cannot be used in a function that returns a
            // reference. qFatal ends the whole run instead.
            if (!pcm) qFatal("espeak-ng could not say %s", qPrintable(text));
            it = speech_.emplace(key, *pcm).first;
        }
        return it->second;
    }
    const PcmAudio& model(const QString& text) { return said(QStringLiteral("pt"), 120, text); }

    // Turns a text into a learner's attempt. Each take is spoken at 130 words a minute against the
    // model's 120, so even SameVoice is not a copy of the model. Faster and Slower stretch a third
    // voice: a tempo of +20 leaves 1/1.2, about 83%, of the length, and -20 gives 1/0.8, or 125%.
    PcmAudio take(Take how, const QString& text) {
        switch (how) {
            case Take::SameVoice:
                return asRecording(said(QStringLiteral("pt"), 130, text));
            case Take::OtherVoice:
                return asRecording(said(QStringLiteral("pt+f3"), 130, text));
            case Take::Faster:
                return asRecording(tempoChanged(said(QStringLiteral("pt+m3"), 130, text), 20));
            case Take::Slower:
                return asRecording(tempoChanged(said(QStringLiteral("pt+m3"), 130, text), -20));
            // The noise goes on after asRecording(), so it also covers the quiet around the
            // speech. Its last argument is the signal's level over the noise in dB: 30 here keeps
            // the speech well above it, while the "steady hiss" row of hints_data passes -30 to
            // put the noise above a tone of about -63 dBFS, at about -33.
            case Take::LittleNoise:
                return withNoise(asRecording(said(QStringLiteral("pt"), 130, text)), 30);
        }
        return {};
    }

private slots:
    void initTestCase() {
        // A skip in initTestCase skips every test of the class, along with the data functions,
        // some of which already call model().
        if (!haveEspeak()) QSKIP("espeak-ng is not installed");
        QVERIFY(dir_.isValid());
    }

    void modelAgainstItselfScoresFull() {
        const PcmAudio& a = model(QStringLiteral("[['a:]]"));
        const PronunciationResult result = comparePronunciation(a, a);
        QVERIFY(result.hasScore());
        QCOMPARE(result.score, 100);
        QCOMPARE(result.verdict, QStringLiteral("很好"));
        // The same sound later in a 3.5 s recording at the recorder's rate.
        const PronunciationResult recorded = comparePronunciation(a, asRecording(a, 1200));
        QVERIFY2(recorded.score >= 95, qPrintable(QString::number(recorded.score)));
        // The vowel was placed at 1200 ms, so the detected start may be off by 50 ms either way.
        QVERIFY(recorded.speechStartMs >= 1150 && recorded.speechStartMs <= 1250);
        QVERIFY(recorded.speechEndMs > recorded.speechStartMs + 300);
        // A stretch that differs most is marked even in a nearly perfect attempt. It must not be
        // empty and must lie inside the detected speech. The Ms fields are times in the recording,
        // differStart and differEnd are fractions from 0 to 1.
        QVERIFY(recorded.differStartMs >= recorded.speechStartMs);
        QVERIFY(recorded.differEndMs <= recorded.speechEndMs);
        QVERIFY(recorded.differEndMs > recorded.differStartMs);
        QVERIFY(recorded.differStart >= 0 && recorded.differEnd <= 1);
    }

    // The learner's own voice is the same for right and wrong attempts: the right sound must
    // score above a different one, whoever says it and however.
    void sameSoundScoresAboveDifferentSound_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("wrong");
        QTest::addColumn<Take>("how");
        const struct {
            const char* target;
            const char* wrong;
        } pairs[] = {
            {"[['a:]]", "[['u:]]"}, {"[['i~:]]", "[['a:]]"}, {"[['Sa]]", "[['se]]"},
            {"[['ka]]", "[['ma]]"}, {"[['E]]", "[['i~:]]"},  {"[['Za]]", "[['Sa]]"},
            {"[['ba]]", "[['ka]]"}, {"jota", "efe"},         {"erre", "agá"},
        };
        const struct {
            const char* name;
            Take how;
        } takes[] = {{"same voice", Take::SameVoice},
                     {"female voice", Take::OtherVoice},
                     {"male, 20% faster", Take::Faster},
                     {"male, 20% slower", Take::Slower},
                     {"30 dB noise", Take::LittleNoise}};
        // Every pair is combined with every take: 9 pairs by 5 takes make 45 rows. The names stay
        // plain C strings because addRow formats them in printf style, and the columns are
        // converted from UTF-8 for the accented text.
        for (const auto& p : pairs)
            for (const auto& t : takes)
                QTest::addRow("%s not %s, %s", p.target, p.wrong, t.name)
                    << QString::fromUtf8(p.target) << QString::fromUtf8(p.wrong) << t.how;
    }
    void sameSoundScoresAboveDifferentSound() {
        QFETCH(QString, target);
        QFETCH(QString, wrong);
        QFETCH(Take, how);
        const PcmAudio& reference = model(target);
        // Both attempts are made by the same take, so voice, tempo and noise are equal and only
        // the sound spoken can separate the results.
        const PronunciationResult right = comparePronunciation(reference, take(how, target));
        const PronunciationResult other = comparePronunciation(reference, take(how, wrong));
        QVERIFY(right.hasScore());
        QVERIFY(other.hasScore());
        // Both comparisons are strict. Two attempts rounded to the same score fail even if their
        // costs differ.
        QVERIFY2(right.cost < other.cost && right.score > other.score,
                 qPrintable(QStringLiteral("right %1 (%2), wrong %3 (%4)")
                                .arg(right.score)
                                .arg(right.cost)
                                .arg(other.score)
                                .arg(other.cost)));
    }

    void noiseShapedLikeSpeechScoresLow() {
        const PcmAudio& a = model(QStringLiteral("[['Sa]]"));
        const PronunciationResult result = comparePronunciation(a, asRecording(noiseShapedLike(a)));
        // The noise has to be accepted as a recording and then score low; being turned away with a
        // hint would not do. Scores below kCloseScore get the "try again" verdict.
        QVERIFY(result.hasScore());
        QVERIFY2(result.score < kCloseScore, qPrintable(QString::number(result.score)));
        QCOMPARE(result.verdict, QStringLiteral("再试一次"));
    }

    void hints_data() {
        QTest::addColumn<PcmAudio>("recording");
        QTest::addColumn<Hint>("hint");
        QTest::addColumn<QString>("text");
        const PcmAudio& a = model(QStringLiteral("[['a:]]"));
        QTest::addRow("digital silence") << silence(3500) << Hint::Silent << "没有录到声音";
        QTest::addRow("faint hum")
            << tone(50, 3500, 44100, 1, 0.002f) << Hint::Silent << "没有录到声音";
        QTest::addRow("speech far below -50 dBFS")
            << asRecording(scaled(a, 0.002f)) << Hint::Silent << "没有录到声音";
        // An open microphone's hiss at about -33 dBFS, nobody speaking.
        QTest::addRow("steady hiss")
            << withNoise(tone(300, 3500, 44100, 1, 0.001f), -30) << Hint::Silent << "没有录到声音";
        // A factor of 8 raises the level by 18 dB and drives the peaks past full scale.
        QTest::addRow("clipped") << asRecording(scaled(a, 8.0f)) << Hint::Clipped << "声音太大";
        QTest::addRow("100 ms blip")
            << asRecording(tone(220, 100, 44100, 1, 0.3f)) << Hint::TooShort << "录音太短";
        PcmAudio head = a;
        // resize() counts samples, not frames, so a tenth of the rate is 100 ms only because the
        // model is mono: 2205 samples at 22050 Hz.
        head.samples.resize(size_t(a.sampleRate) / 10);  // 100 ms of a 430 ms vowel
        QTest::addRow("cut off after 100 ms") << asRecording(head) << Hint::TooShort << "录音太短";
        QTest::addRow("empty") << PcmAudio{} << Hint::Silent << "没有录到声音";
    }
    void hints() {
        QFETCH(PcmAudio, recording);
        QFETCH(Hint, hint);
        QFETCH(QString, text);
        const PronunciationResult result =
            comparePronunciation(model(QStringLiteral("[['a:]]")), recording);
        QCOMPARE(result.hint, hint);
        QCOMPARE(result.verdict, text);
        // The score is 0 whenever a hint is given, so a caller has to ask hasScore() to tell a
        // refused recording from a very poor attempt.
        QCOMPARE(result.score, 0);
        QVERIFY(!result.hasScore());
    }

    void loudButUnclippedSpeechIsScored() {
        const PcmAudio& a = model(QStringLiteral("[['a:]]"));
        float peak = 0;
        for (float s : a.samples) peak = std::max(peak, std::abs(s));
        // Brings the loudest sample to 0.95, just under full scale: a peak of 0.5 is scaled by
        // 1.9. This is the counterpart of the "clipped" row in hints_data, and it needs a model
        // that is not silent, or the division has no meaning.
        const PcmAudio loud = scaled(a, 0.95f / peak);
        const PronunciationResult result = comparePronunciation(a, asRecording(loud));
        QVERIFY2(result.hasScore(), qPrintable(result.verdict));
    }

    void silentModelGivesNoScore() {
        // Good speech against a silent model: the hint must blame the model, not tell the learner
        // that nothing was recorded.
        const PronunciationResult result = comparePronunciation(
            silence(900, 22050), asRecording(model(QStringLiteral("[['a:]]"))));
        QCOMPARE(result.hint, Hint::NoModel);
        QVERIFY(!result.verdict.isEmpty());
    }

    void ratesAndFormatsAgree() {
        const PcmAudio& a = model(QStringLiteral("[['Sa]]"));
        const PcmAudio at44 = asRecording(a, 500, 3500, 44100);
        std::vector<qint16> ints(at44.samples.size());
        // Full scale 1.0 becomes 32767. The cast relies on samples within -1 to 1, as a larger
        // value would not fit in 16 bits.
        for (size_t i = 0; i < ints.size(); ++i)
            ints[i] = qint16(std::lround(at44.samples[i] * 32767));
        const int full = comparePronunciation(a, at44).score;
        // The same take at two lower rates, as two channels and as 16-bit integers. Each may
        // differ from the 44.1 kHz float score by at most 3 points, which leaves room for
        // resampling and rounding.
        for (const PcmAudio& other :
             {asRecording(a, 500, 3500, 16000), asRecording(a, 500, 3500, 22050),
              toChannels(at44, 2), pcmFromInt16(ints.data(), qint64(ints.size()), 44100)}) {
            const PronunciationResult result = comparePronunciation(a, other);
            QVERIFY(result.hasScore());
            QVERIFY2(std::abs(result.score - full) <= 3,
                     qPrintable(QStringLiteral("%1 Hz: %2 vs %3")
                                    .arg(other.sampleRate)
                                    .arg(result.score)
                                    .arg(full)));
        }
    }

    // The model as the course stores it (MP3 at 22050 Hz, variable bit rate) scores a recording as
    // the sound itself does, and still tells the right sound from the wrong one.
    void modelInTheCourseFormatScoresAsTheSound_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("wrong");
        QTest::newRow("a / u") << QStringLiteral("[['a:]]") << QStringLiteral("[['u:]]");
        QTest::newRow("ʃa / se") << QStringLiteral("[['Sa]]") << QStringLiteral("[['se]]");
        QTest::newRow("jota / efe") << QStringLiteral("jota") << QStringLiteral("efe");
    }
    void modelInTheCourseFormatScoresAsTheSound() {
        QFETCH(QString, target);
        QFETCH(QString, wrong);
        const PcmAudio& raw = model(target);
        QCOMPARE(raw.sampleRate, 22050);
        const auto stored = decodeAudio(encodeMp3Variable(raw, 7));
        QVERIFY(stored.has_value());
        // Encoding and decoding must not add or drop frames; padding left in the decoded model
        // would shift it against the original.
        QCOMPARE(stored->frameCount(), raw.frameCount());
        for (Take how : {Take::SameVoice, Take::OtherVoice}) {
            const PcmAudio right = take(how, target);
            // The same recording is scored against the raw and the stored model, so a change in
            // score comes from the encoding alone. The wrong sound is compared with the stored
            // model only.
            const PronunciationResult before = comparePronunciation(raw, right);
            const PronunciationResult after = comparePronunciation(*stored, right);
            const PronunciationResult other = comparePronunciation(*stored, take(how, wrong));
            QVERIFY(before.hasScore() && after.hasScore() && other.hasScore());
            QVERIFY2(std::abs(after.score - before.score) <= 3 && after.cost < other.cost,
                     qPrintable(QStringLiteral("%1 before, %2 stored, wrong sound %3")
                                    .arg(before.score)
                                    .arg(after.score)
                                    .arg(other.score)));
        }
    }

    // A wrong sound spliced into the right one is where the mark goes.
    void worstStretchFindsTheWrongPart() {
        // Both texts open with the same vowel and differ in the consonant of the second syllable,
        // so a mark near the start would be in the wrong place.
        const PcmAudio& model2 = model(QStringLiteral("[['a:]][['Sa]]"));
        const PcmAudio rec =
            asRecording(said(QStringLiteral("pt"), 130, QStringLiteral("[['a:]][['ma]]")), 500);
        const PronunciationResult result = comparePronunciation(model2, rec);
        QVERIFY(result.hasScore());
        // The second half (where /m/ replaces /ʃ/) differs, not the opening vowel.
        QVERIFY2(
            result.differStart >= 0.3,
            qPrintable(QStringLiteral("%1..%2").arg(result.differStart).arg(result.differEnd)));
    }

    void cancelFlagStopsTheComparison() {
        // Set before the call, so the outcome does not depend on timing. The comparison gets a
        // pointer to a const flag and can only read it.
        const std::atomic<bool> cancel{true};
        const PcmAudio& a = model(QStringLiteral("[['a:]]"));
        QCOMPARE(comparePronunciation(a, asRecording(a), &cancel).hint, Hint::Cancelled);
    }

    void scorerDeliversOnlyTheLatestRequest() {
        PronunciationScorer scorer;
        QSignalSpy spy(&scorer, &PronunciationScorer::resultReady);
        const PcmAudio& a = model(QStringLiteral("[['a:]]"));
        const PcmAudio& u = model(QStringLiteral("[['u:]]"));
        // The superseded request compares a different vowel, so delivering it by mistake would
        // show in the score as well as in the id.
        const quint64 first = scorer.compare(a, asRecording(u));
        const quint64 second = scorer.compare(a, asRecording(a));
        QVERIFY(second > first);
        // Checked before spy.wait() runs the event loop through which the result is expected.
        QVERIFY(scorer.isBusy());
        QVERIFY(spy.wait(10000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<quint64>(), second);
        QVERIFY(spy.at(0).at(1).value<PronunciationResult>().score >= 95);
        QVERIFY(!scorer.isBusy());
        // Nothing from the first request turns up afterwards.
        QThreadPool::globalInstance()->waitForDone();
        // The order matters: once the pool is idle no worker can post any more, and only then are
        // the events already posted to this thread delivered. Counting without these steps could
        // miss a late second result.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 1);
    }

    void scorerDropsACancelledRequest() {
        PronunciationScorer scorer;
        QSignalSpy spy(&scorer, &PronunciationScorer::resultReady);
        const PcmAudio& a = model(QStringLiteral("[['a:]]"));
        scorer.compare(a, asRecording(a));
        scorer.cancel();
        // Cancelling takes effect at once for the caller, without waiting for the worker to stop.
        QVERIFY(!scorer.isBusy());
        // Silence is used for the follow-up so that its result, a Silent hint, cannot be confused
        // with the full score the cancelled request would have given.
        const quint64 next = scorer.compare(a, silence(3500));
        QVERIFY(spy.wait(10000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<quint64>(), next);
        QCOMPARE(spy.at(0).at(1).value<PronunciationResult>().hint, Hint::Silent);
    }

    void scorerMayGoWhileWorking() {
        const PcmAudio& a = model(QStringLiteral("[['a:]]"));
        // Created on the heap so that it can be destroyed while its comparison is still under way.
        auto* scorer = new PronunciationScorer;
        QSignalSpy spy(scorer, &PronunciationScorer::resultReady);
        scorer->compare(a, asRecording(a));
        QVERIFY(scorer->isBusy());
        delete scorer;  // the worker keeps its own copies and finds no one to tell
        // The worker outlives the scorer, so the test waits for it before counting. waitForDone
        // returns false if it is still running after a minute, which fails the test.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // The spy is a separate object and can still be read after its sender is gone.
        QCOMPARE(spy.count(), 0);
    }
};

// Runs the tests under a QCoreApplication: the scorer tests need an event loop, but no display.
QTEST_GUILESS_MAIN(TestPronunciationScore)
#include "tst_pronunciation_score.moc"
