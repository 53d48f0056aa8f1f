// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The follow-reading page on the fixture content with the fake audio engine and the manual
// clock: what it loads for words and texts, stepping through the items, the learner's recording
// kept or discarded, random order, the lesson menu's two lists and the page's teardown.
#include "AutoPlay.h"
#include "Clock.h"
#include "ContentQueries.h"
#include "DatabaseCatalog.h"
#include "FrequencyRecordPanel.h"
#include "LessonPicker.h"
#include "Query.h"
#include "TMainForm.h"
#include "TVoiceRepeatFrame.h"
#include "TestProgram.h"
#include "VoicePages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <algorithm>

using namespace velaro;

namespace {

// A program with the voice pages and the given VoiceRepeat section, on the follow-reading page.
struct Program {
    // The order matters: data and config are written first, the pages are registered, the hook
    // changes the fakes, and then the program starts and opens the page. The voiceRepeat lines go
    // straight under the section header, so each key=value needs its own newline, and an empty
    // string leaves the section without keys.
    explicit Program(const QString& voiceRepeat,
                     std::function<void(test::TestProgram&)> beforeStart = {}) {
        p.copyData(test::fixtureDataDir());
        p.writeConfig(QStringLiteral("[VoiceRepeat]\n") + voiceRepeat);
        registerVoicePages(p.pages, p.windows);
        // An empty std::function tests false, so callers without a hook skip this. It runs before
        // the start so that noCaptureDevice can empty the device list before the page fills its
        // combo box.
        if (beforeStart) beforeStart(p);
        p.start();
        // qobject_cast gives null when the opened page is of another class or there is none.
        page = qobject_cast<TVoiceRepeatFrame*>(p.openPage(QStringLiteral("TVoiceRepeatFrame")));
    }
    QStringList shownTexts() const {
        QStringList texts;
        for (const ScriptedDialogs::Shown& s : p.dialogs.shown) texts << s.text;
        return texts;
    }
    // The Portuguese text of every item, stepping with "下一个" from the first.
    QStringList walk() {
        // Begins with whatever item is on show, so the page must stand on the first one for a full
        // list. The walk ends on the last item, and each real step also plays: four items add
        // three plays. A one-item lesson would be listed twice, because its next button is enabled
        // until the first click.
        QStringList items{page->FD_DispLabel->text()};
        while (page->sSpeedButton4->isEnabled()) {
            page->sSpeedButton4->click();
            items << page->FD_DispLabel->text();
        }
        return items;
    }
    // The sound codes of what reached player 2, found among the codes of the fixture's lessons
    // by their bytes ("?" for bytes of no known code).
    QStringList played() const {
        // Gives one entry per play in playing order. Plays made while the page loads count too, so
        // tests that look at later steps clear player.plays first.
        QStringList codes;
        for (const test::SpyPlayer::Play& play : p.player.plays) {
            // Unknown bytes keep a place in the list instead of being dropped, so an unexpected
            // sound makes the comparison fail.
            QString code = QStringLiteral("?");
            for (const QString& c : knownCodes())
                if (lookupSound(p.ctx->catalog(), c) == play.bytes) code = c;
            codes << code;
        }
        return codes;
    }
    // A new fixture lesson whose sounds a test checks needs its prefix added here, or played()
    // reports "?" for it.
    static QStringList knownCodes() {
        QStringList codes;
        // Four rows for each of six prefixes give 24 codes. The row is padded to three digits, so
        // prefix VLRO_D0100 with row 1 becomes VLRO_D0100001.
        for (const char* prefix :
             {"VLRO_D0100", "VLRO_K0101", "VLRO_K0102", "VLRO_D0401", "VLRO_D1601", "VLRO_K1600"})
            for (int row = 1; row <= 4; ++row)
                codes << QStringLiteral("%1%2")
                             .arg(QLatin1String(prefix))
                             .arg(row, 3, 10, QLatin1Char('0'));
        return codes;
    }
    // A tenth of a second of mono sound (4410 samples at 44100 per second) at a constant level.
    // The tests look at whether a recording is there, not at how it sounds.
    PcmAudio someRecording() const {
        PcmAudio a;
        a.sampleRate = 44100;
        a.channels = 1;
        a.samples.assign(4410, 0.25f);
        return a;
    }

    test::TestProgram p;
    // Nothing here deletes the page through this pointer. Once a test has left the page, it should
    // ask p.page() instead of using it.
    TVoiceRepeatFrame* page = nullptr;
};

// Goes under the [VoiceRepeat] header; the first key selects the words, the second the word
// lesson.
const QString kWords1 = QStringLiteral("LearnContent=0\nD_Lesson=Velaro第1课\n");

}  // namespace

// Qt Test runs the private slots as test functions. Each one builds its own Program, so settings,
// recordings and logs do not pass from one test or data row to the next.
class VoiceRepeatTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds the rows of a test by the _data suffix, so the two functions of a pair must be
    // renamed together.
    void loadsTheChosenContent_data();
    void loadsTheChosenContent();
    void meaningCarriesPartOfSpeechWhenThereIsOne_data();
    void meaningCarriesPartOfSpeechWhenThereIsOne();
    void steppingPlaysEachItemAtTheChosenSpeed();
    void recordListenAndNextDiscards();
    void movingWhileRecordingEndsTheCapture();
    void oneItemLesson();
    void randomOrderListsEveryItemOnce();
    void noCaptureDevice_data();
    void noCaptureDevice();
    void lessonPickStoresUnderTheChosenContent_data();
    void lessonPickStoresUnderTheChosenContent();
    void switchingContentRestoresItsLesson();
    void closingThePageLetsGoOfTheRecording();
};

// ---------------------------------------------------------------------------------------------
// Loading

void VoiceRepeatTest::loadsTheChosenContent_data() {
    // The names and types must agree with the QFETCH lines of the test, and the values in each row
    // follow the order of the columns. "words" and "texts" are the expected states of the two
    // radio buttons, which can both be off.
    QTest::addColumn<QString>("settings");
    QTest::addColumn<bool>("words");
    QTest::addColumn<bool>("texts");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("meaning");
    QTest::addColumn<QString>("sound");

    QTest::newRow("words") << kWords1 << true << false << "1/4"
                           << "olá"
                           << "[interj.] 你好"
                           << "VLRO_D0100001";
    QTest::newRow("texts") << "LearnContent=1\nK_Lesson=Velaro第1课\n"
                           << false << true << "1/4"
                           << "Ana: Olá! Como está?"
                           << "安娜：你好！你好吗？"
                           << "VLRO_K0101001";
    // LearnContent is left out here, so the row also fixes that the words are selected without it.
    QTest::newRow("word lesson with parts") << "D_Lesson=Velaro第4课\n"
                                            << true << false << "1/4"
                                            << "pão"
                                            << "[n.m.] 面包"
                                            << "VLRO_D0401001";
    // Neither button is selected and the stored text lesson loads.
    QTest::newRow("content 2 means texts")
        << "LearnContent=2\nD_Lesson=Velaro第4课\nK_Lesson=Velaro第16课\n"
        << false << false << "1/2"
        << "O comboio chega às nove."
        << "火车九点到。"
        << "VLRO_K1600001";
    // A name inside another lesson's name loads that lesson's rows too (lessons 1 and 16).
    QTest::newRow("contained name") << "LearnContent=1\nK_Lesson=Velaro第1\n"
                                    << false << true << "1/6"
                                    << "Ana: Olá! Como está?"
                                    << "安娜：你好！你好吗？"
                                    << "VLRO_K0101001";
    // Characters that mean something to LIKE are matched as they stand.
    QTest::newRow("wildcards in the name") << "LearnContent=1\nK_Lesson=Velaro第_课\n"
                                           << false << true << "0/0"
                                           << ""
                                           << ""
                                           << "";
    // The empty sound in the last column makes the test expect no play at all.
    QTest::newRow("lesson without items") << "D_Lesson=Velaro第2课\n"
                                          << true << false << "0/0"
                                          << ""
                                          << ""
                                          << "";
    // With no keys in the section the page falls back to the words of lesson 1, the same result as
    // the first row.
    QTest::newRow("defaults") << "" << true << false << "1/4"
                              << "olá"
                              << "[interj.] 你好"
                              << "VLRO_D0100001";
}

void VoiceRepeatTest::loadsTheChosenContent() {
    QFETCH(QString, settings);
    QFETCH(bool, words);
    QFETCH(bool, texts);
    QFETCH(QString, counter);
    QFETCH(QString, text);
    QFETCH(QString, meaning);
    QFETCH(QString, sound);
    Program prog(settings);
    TVoiceRepeatFrame* page = prog.page;
    // QVERIFY returns from the test on failure, so the lines below never use a null page.
    QVERIFY(page);
    QCOMPARE(page->sRadioButton1->isChecked(), words);
    QCOMPARE(page->sRadioButton2->isChecked(), texts);
    QCOMPARE(page->FD_JSPanel->text(), counter);
    QCOMPARE(page->FD_DispLabel->text(), text);
    QCOMPARE(page->FD_ChineseLabel->text(), meaning);
    // Text items show no transcription. Word rows are not checked here;
    // meaningCarriesPartOfSpeechWhenThereIsOne looks at one that has a transcription.
    if (!words) QVERIFY(page->FD_RomanLabel->text().isEmpty());
    QVERIFY(!page->sSpeedButton3->isEnabled());
    // The next button is enabled after a load whatever the count, even at "0/0"; the previous
    // button is off because the page starts at the beginning.
    QVERIFY(page->sSpeedButton4->isEnabled());
    QVERIFY(!page->init_BZ);
    // The load presses "发 音": the first item plays, never muted; an empty lesson plays nothing
    // and shows no message.
    QCOMPARE(prog.played(), sound.isEmpty() ? QStringList() : QStringList{sound});
    // first() needs a non-empty list, hence the guard for the rows without a sound.
    if (!sound.isEmpty()) QCOMPARE(prog.p.player.plays.first().volume, 100);
    QVERIFY(prog.p.dialogs.shown.isEmpty());
    // Settings the page does not use on this page.
    QVERIFY(!page->sSpinEdit1->isEnabled());
    QVERIFY(!page->sSpinEdit2->isEnabled());
    QVERIFY(!page->sCheckBox2->isEnabled());
}

void VoiceRepeatTest::meaningCarriesPartOfSpeechWhenThereIsOne_data() {
    // The position of the word in the lesson, counted from 1.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("meaning");
    QTest::addColumn<QString>("transcription");
    QTest::newRow("with part of speech") << 2 << "obrigado"
                                         << "[adj.] 谢谢（男性用）"
                                         << "";
    QTest::newRow("phrase without one") << 3 << "bom dia"
                                        << "早上好"
                                        << "";
    QTest::newRow("given transcription") << 4 << "casa"
                                         << "[n.f.] 房子；家"
                                         << "ˈkazɐ";
}

void VoiceRepeatTest::meaningCarriesPartOfSpeechWhenThereIsOne() {
    QFETCH(int, row);
    QFETCH(QString, word);
    QFETCH(QString, meaning);
    QFETCH(QString, transcription);
    Program prog(kWords1);
    // The page already shows item 1, so row 2 takes one click and row 4 takes three.
    for (int i = 1; i < row; ++i) prog.page->sSpeedButton4->click();
    QCOMPARE(prog.page->FD_DispLabel->text(), word);
    QCOMPARE(prog.page->FD_ChineseLabel->text(), meaning);
    // An empty transcription in the data means "not checked", not "the label must be empty".
    if (!transcription.isEmpty()) QCOMPARE(prog.page->FD_RomanLabel->text(), transcription);
}

void VoiceRepeatTest::steppingPlaysEachItemAtTheChosenSpeed() {
    Program prog(kWords1);
    TVoiceRepeatFrame* page = prog.page;
    // Moving the slider stores the tempo at once: the config is read on the next line without
    // advancing the clock.
    page->sTrackBar1->setValue(-20);
    QCOMPARE(prog.p.readConfig().contains(QStringLiteral("Tempo=-20")), true);
    // Drops the play made by the load, so the list compared at the end holds just the steps.
    prog.p.player.plays.clear();

    // Three steps forward play items 2, 3 and 4; item 1 shows without playing again. The three
    // clicks back then add 3, 2 and 1, which makes the six codes expected below.
    QCOMPARE(prog.walk(), (QStringList{"olá", "obrigado", "bom dia", "casa"}));
    QCOMPARE(page->FD_JSPanel->text(), QStringLiteral("4/4"));
    QVERIFY(page->sSpeedButton3->isEnabled());
    QVERIFY(!page->sSpeedButton4->isEnabled());
    page->sSpeedButton3->click();
    QCOMPARE(page->FD_JSPanel->text(), QStringLiteral("3/4"));
    QVERIFY(page->sSpeedButton3->isEnabled());
    QVERIFY(page->sSpeedButton4->isEnabled());
    page->sSpeedButton3->click();
    page->sSpeedButton3->click();
    QVERIFY(!page->sSpeedButton3->isEnabled());

    QCOMPARE(prog.played(), (QStringList{"VLRO_D0100002", "VLRO_D0100003", "VLRO_D0100004",
                                         "VLRO_D0100003", "VLRO_D0100002", "VLRO_D0100001"}));
    for (const test::SpyPlayer::Play& play : prog.p.player.plays) QCOMPARE(play.tempo, -20.0f);
}

// ---------------------------------------------------------------------------------------------
// The learner's recording

void VoiceRepeatTest::recordListenAndNextDiscards() {
    Program prog(QStringLiteral("LearnContent=1\nK_Lesson=Velaro第1课\n"));
    TVoiceRepeatFrame* page = prog.page;
    FakeAudioRecorder& rec = prog.p.recorder;
    // The recorder draws into a widget of this page, so it has to be released when the page
    // closes; closingThePageLetsGoOfTheRecording checks that.
    QCOMPARE(rec.spectrumPanel, page->recordPanel->spectrumDisplay());

    // The same button starts and stops the capture, and its caption tells which comes next.
    // Clearing the log leaves only what these clicks cause.
    rec.clearLog();
    page->sSpeedButton1->click();
    QCOMPARE(page->sSpeedButton1->text(), QStringLiteral("停 止"));
    QVERIFY(rec.log.contains(QStringLiteral("start 0 0")));
    // The samples are put in by hand between the two clicks, and the check after the second click
    // shows that stopping keeps them.
    rec.recording = prog.someRecording();  // what the microphone gave
    page->sSpeedButton1->click();
    QCOMPARE(page->sSpeedButton1->text(), QStringLiteral("录 音"));
    QVERIFY(!rec.recording.isEmpty());

    // Listening, playing the model again and a refused step keep the recording.
    rec.clearLog();
    page->sSpeedButton2->click();
    QVERIFY(rec.log.contains(QStringLiteral("playrec")));
    // Ends the fake's playback by hand before the model sound is played.
    rec.finishPlayback();
    page->sSpeedButton11->click();
    page->sSpeedButton3->click();  // already on the first item: no move
    // The log was cleared before the three clicks, so an entry here could come only from them.
    QVERIFY(!rec.log.contains(QStringLiteral("discard")));
    QVERIFY(!rec.log.contains(QStringLiteral("free")));
    QVERIFY(!rec.recording.isEmpty());
    QCOMPARE(prog.played().last(), QStringLiteral("VLRO_K0101001"));

    // The next item: the recording goes, the item shows and plays.
    page->sSpeedButton4->click();
    QVERIFY(rec.log.contains(QStringLiteral("discard")));
    QVERIFY(rec.recording.isEmpty());
    QCOMPARE(page->FD_DispLabel->text(), QStringLiteral("Bem, obrigada."));
    QCOMPARE(page->FD_JSPanel->text(), QStringLiteral("2/4"));
    QCOMPARE(prog.played().last(), QStringLiteral("VLRO_K0101002"));
}

void VoiceRepeatTest::movingWhileRecordingEndsTheCapture() {
    Program prog(kWords1);
    TVoiceRepeatFrame* page = prog.page;
    FakeAudioRecorder& rec = prog.p.recorder;
    page->sSpeedButton1->click();
    // Hides the entries of the start, so the order checked below is that of the step alone.
    rec.clearLog();
    page->sSpeedButton4->click();
    // Stopped first, then discarded: nothing of it is left for the second word.
    QVERIFY(rec.log.indexOf(QStringLiteral("stop")) >= 0);
    // indexOf gives -1 for an entry that is not there. With "stop" already known to be at 0 or
    // later, a log without "discard" fails here, since for example 0 < -1 is false.
    QVERIFY(rec.log.indexOf(QStringLiteral("stop")) < rec.log.indexOf(QStringLiteral("discard")));
    QCOMPARE(rec.status(), AudioRecorder::Idle);
    QCOMPARE(page->sSpeedButton1->text(), QStringLiteral("录 音"));
}

void VoiceRepeatTest::oneItemLesson() {
    // The full name of a lesson part narrows the load to that part, which holds a single word.
    Program prog(QStringLiteral("D_Lesson=Velaro第16课 单词1\n"));
    TVoiceRepeatFrame* page = prog.page;
    QCOMPARE(page->FD_JSPanel->text(), QStringLiteral("1/1"));
    QCOMPARE(page->FD_DispLabel->text(), QStringLiteral("comboio"));
    QVERIFY(!page->sSpeedButton3->isEnabled());
    QVERIFY(page->sSpeedButton4->isEnabled());

    // Put in directly, without pressing the record button, so that the click below has something
    // it could wrongly discard. The plays are cleared for the same reason.
    prog.p.recorder.recording = prog.someRecording();
    prog.p.player.plays.clear();
    page->sSpeedButton4->click();
    // The click moves the buttons to their end-of-list state although the item stays the same.
    QVERIFY(page->sSpeedButton3->isEnabled());
    QVERIFY(!page->sSpeedButton4->isEnabled());
    // No other item to move to: nothing replays and the recording stays.
    QVERIFY(prog.p.player.plays.isEmpty());
    QVERIFY(!prog.p.recorder.recording.isEmpty());
    QCOMPARE(page->FD_DispLabel->text(), QStringLiteral("comboio"));
}

void VoiceRepeatTest::randomOrderListsEveryItemOnce() {
    Program prog(QStringLiteral("RandomOrder=1\nLearnContent=1\nK_Lesson=Velaro第4课\n"));
    TVoiceRepeatFrame* page = prog.page;
    QVERIFY(page->sCheckBox1->isChecked());
    QStringList items = prog.walk();
    // With the size fixed at four, the sorted comparison fails on a repeated or left-out item. The
    // shuffled order itself is not compared, since a shuffle may also give the lesson order.
    QCOMPARE(items.size(), 4);
    std::sort(items.begin(), items.end());
    QCOMPARE(items, (QStringList{"Ela bebe água.", "Eu como pão.", "Nós comemos em casa.",
                                 "O café está quente."}));

    // Unticking stores the choice and reloads in lesson order.
    page->sCheckBox1->click();
    // The choice is stored at the click, while the reload is waited for on the manual clock. The
    // walk after it relies on the reload going back to the first item.
    QVERIFY(prog.p.readConfig().contains(QStringLiteral("RandomOrder=0")));
    prog.p.clock.advance(1);
    QCOMPARE(prog.walk(), (QStringList{"Eu como pão.", "Ela bebe água.", "Nós comemos em casa.",
                                       "O café está quente."}));
}

void VoiceRepeatTest::noCaptureDevice_data() {
    QTest::addColumn<bool>("withDevice");
    QTest::addColumn<QString>("message");
    QTest::newRow("no device") << false << "没有找到录音设备";
    QTest::newRow("device refuses to start") << true << "无法使用所选的录音设备";
}

void VoiceRepeatTest::noCaptureDevice() {
    QFETCH(bool, withDevice);
    QFETCH(QString, message);
    // Both rows make the start fail; they differ in whether the fake still has its one device,
    // which decides the message.
    Program prog(kWords1, [withDevice](test::TestProgram& p) {
        if (!withDevice) p.recorder.devices.clear();
        p.recorder.startResult = -1;
    });
    TVoiceRepeatFrame* page = prog.page;
    QCOMPARE(page->recordPanel->comboInputDevices()->count(), withDevice ? 1 : 0);
    page->sSpeedButton1->click();
    // Must hold before first() is used below.
    QCOMPARE(prog.p.dialogs.shown.size(), 1);
    QVERIFY(prog.p.dialogs.shown.first().text.contains(message));
    QCOMPARE(prog.p.dialogs.shown.first().caption, QStringLiteral("提示"));
    // Back to idle: the learner is not left looking at a recording that does not run.
    QCOMPARE(page->sSpeedButton1->text(), QStringLiteral("录 音"));
    // Listening with nothing recorded and stepping on must both work without a second message, so
    // the count of dialogs stays at one.
    page->sSpeedButton2->click();
    page->sSpeedButton4->click();
    QCOMPARE(page->FD_JSPanel->text(), QStringLiteral("2/4"));
    QCOMPARE(prog.p.dialogs.shown.size(), 1);
}

// ---------------------------------------------------------------------------------------------
// Lesson menu and content

void VoiceRepeatTest::lessonPickStoresUnderTheChosenContent_data() {
    // changedKey serves twice, as the name of the list the picker shows and as the config key that
    // the pick rewrites. Both keys start at the same lesson, so a pick stored under the wrong one
    // shows up.
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("changedKey");
    QTest::addColumn<QString>("keptLine");
    QTest::addColumn<QString>("firstItem");
    QTest::newRow("words") << "LearnContent=0\nD_Lesson=Velaro第1课\nK_Lesson=Velaro第1课\n"
                           << "D_Lesson"
                           << "K_Lesson=Velaro第1课"
                           << "comboio";
    QTest::newRow("texts") << "LearnContent=1\nD_Lesson=Velaro第1课\nK_Lesson=Velaro第1课\n"
                           << "K_Lesson"
                           << "D_Lesson=Velaro第1课"
                           << "O comboio chega às nove.";
}

void VoiceRepeatTest::lessonPickStoresUnderTheChosenContent() {
    QFETCH(QString, settings);
    QFETCH(QString, changedKey);
    QFETCH(QString, keptLine);
    QFETCH(QString, firstItem);
    Program prog(settings);
    TVoiceRepeatFrame* page = prog.page;
    QMenu* menu = prog.p.main().Menus->PopupMenu_Lesson;
    QCOMPARE(course::lessonListTable(page->lessonPicker()->list()), changedKey);
    QAction* lesson16 = nullptr;
    QStringList checked;
    // Looks for the exact text, so an entry for lesson 1 cannot be taken for lesson 16. The
    // pointer is checked for null before it is triggered.
    for (QAction* a : menu->actions()) {
        if (a->text() == QStringLiteral("Velaro第16课")) lesson16 = a;
        if (a->isChecked()) checked << a->text();
    }
    QCOMPARE(checked, QStringList{QStringLiteral("Velaro第1课")});
    QVERIFY(lesson16);

    // Gives the pick a recording to discard; the last check of the test expects it gone.
    prog.p.recorder.recording = prog.someRecording();
    lesson16->trigger();
    QCOMPARE(page->SelLessonLabel->text(), QStringLiteral("Velaro第16课"));
    // The label changes at the click, but the new items are looked at only after the clock has
    // moved.
    prog.p.clock.advance(1);
    const QString config = prog.p.readConfig();
    QVERIFY(config.contains(changedKey + QStringLiteral("=Velaro第16课")));
    // The closing 课 matters: "Velaro第1课" is not contained in "Velaro第16课", so this fails if the
    // other key was changed as well.
    QVERIFY(config.contains(keptLine));
    QCOMPARE(page->FD_DispLabel->text(), firstItem);
    QVERIFY(prog.p.recorder.recording.isEmpty());
}

void VoiceRepeatTest::switchingContentRestoresItsLesson() {
    // The two contents have different lessons, so the label and the first item show which key was
    // used.
    Program prog(QStringLiteral("LearnContent=0\nD_Lesson=Velaro第4课\nK_Lesson=Velaro第16课\n"));
    TVoiceRepeatFrame* page = prog.page;
    QMenu* menu = prog.p.main().Menus->PopupMenu_Lesson;
    QCOMPARE(page->FD_DispLabel->text(), QStringLiteral("pão"));

    page->sRadioButton2->click();
    QCOMPARE(page->SelLessonLabel->text(), QStringLiteral("Velaro第16课"));
    QVERIFY(prog.p.readConfig().contains(QStringLiteral("LearnContent=1")));
    // The menu now lists the text lessons, with this one checked.
    QStringList checked;
    // The actions are read afresh from the same menu object, because its entries change with the
    // content.
    for (QAction* a : menu->actions())
        if (a->isChecked()) checked << a->text();
    QCOMPARE(checked, QStringList{QStringLiteral("Velaro第16课")});
    prog.p.clock.advance(1);
    QCOMPARE(page->FD_DispLabel->text(), QStringLiteral("O comboio chega às nove."));
    QCOMPARE(page->FD_JSPanel->text(), QStringLiteral("1/2"));

    // Going back finds lesson 4 again, which shows that showing the texts did not overwrite the
    // stored word lesson.
    page->sRadioButton1->click();
    QCOMPARE(page->SelLessonLabel->text(), QStringLiteral("Velaro第4课"));
    QVERIFY(prog.p.readConfig().contains(QStringLiteral("LearnContent=0")));
    prog.p.clock.advance(1);
    QCOMPARE(page->FD_DispLabel->text(), QStringLiteral("pão"));
    QCOMPARE(page->FD_ChineseLabel->text(), QStringLiteral("[n.m.] 面包"));
}

void VoiceRepeatTest::closingThePageLetsGoOfTheRecording() {
    Program prog(kWords1);
    TVoiceRepeatFrame* page = prog.page;
    page->sSpeedButton1->click();  // still recording when the learner leaves
    // Clears both logs so that the entries checked below come from leaving the page, not from the
    // load or the start of the recording.
    prog.p.recorder.clearLog();
    prog.p.player.clearLog();
    // Some cycle reads on (the page has none of its own): leaving the page ends it.
    struct Reading : AutoSpeakCycle {
        // The timer runs on the program's manual clock. The cycle is declared after prog and so
        // destroyed before it, which means auto-play must have let go of it by the end of the
        // test.
        explicit Reading(Clock& clock) : timer(clock) {}
        Module autoSpeakModule() const override { return Module::Sentences; }
        // The cycle counts nothing; it exists only to be running when the page is left.
        void decrementSpeakTimes() override {}
        Timer& autoSpeakTimer() override { return timer; }
        Timer timer;
    } reading(prog.p.clock);
    prog.p.ctx->autoPlay().start(reading);
    prog.p.main().FirstPage_SpeedButtonClick();
    // From here on the test asks the program and its fakes and no longer touches the page pointer.
    QVERIFY(!prog.p.page());
    QVERIFY(!prog.p.ctx->AutoPlaying);
    QCOMPARE(prog.p.recorder.status(), AudioRecorder::Idle);
    QVERIFY(prog.p.recorder.log.contains(QStringLiteral("discard")));
    QVERIFY(prog.p.player.log.contains(QStringLiteral("stop 2")));
    QVERIFY(prog.p.player.log.contains(QStringLiteral("close 2")));
    // A panel left set would point to a display that went with the page.
    QVERIFY(!prog.p.recorder.spectrumPanel);
}

// Supplies main() with an application object and runs the slots. The moc include after it is
// needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(VoiceRepeatTest)
#include "tst_voicerepeat.moc"
