// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The alphabet and phonetic-symbol pages with their recording panel, and the two document
// readers, on the fixture content with the fake audio engine.
#include "ContentKeys.h"
#include "DocumentReaderFrame.h"
#include "Fonts.h"
#include "PronunciationScore.h"
#include "Query.h"
#include "Skin.h"
#include "SqlConnection.h"
#include "TAboutForm.h"
#include "TMainForm.h"
#include "TVoiceFrame2.h"
#include "TVoiceFrame3.h"
#include "TestProgram.h"
#include "VoicePages.h"
#include "WaveStrip.h"
#include "WaveformRecordPanel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

using namespace velaro;

namespace {

// Starts the program on a copy of the fixture content with the voice pages registered. The order
// matters: the data must lie in place before beforeStart runs, so that a test can still change the
// copied files, the device list or the fake recorder's answers, and start() comes last so that the
// program meets those changes when it reads its data and builds its pages.
struct Program {
    explicit Program(std::function<void(test::TestProgram&)> beforeStart = {}) {
        p.copyData(test::fixtureDataDir());
        registerVoicePages(p.pages, p.windows);
        if (beforeStart) beforeStart(p);
        p.start();
    }
    template <class Page>
    Page* open(const QString& pageClass) {
        // qobject_cast gives null when the opened page is not a Page, so a test can ask for a
        // common base such as StudyFrame and check the pointer. Both logs are emptied afterwards,
        // and a test then sees just the calls that follow its own actions, not those made while
        // opening.
        auto* page = qobject_cast<Page*>(p.openPage(pageClass));
        p.player.clearLog();
        p.recorder.clearLog();
        return page;
    }
    test::TestProgram p;
};

// The model sound of a letter, decoded as the panel decodes it.
PcmAudio letterSound(test::TestProgram& p, const QString& letter) {
    Query q(p.ctx->catalog());
    q.setDatabaseName(QStringLiteral("PortugueseVoice"));
    q.addSql(QStringLiteral("select Sound_f from PortugueseLetter where Letter=:letter"));
    q.setParam(QStringLiteral("letter"), letter);
    // open() leaves the query on its first row, so the field can be read without next().
    q.open();
    // Sound data that cannot be decoded comes back as an empty PcmAudio instead of failing here,
    // so a test that depends on real audio has to check isEmpty() itself.
    return decodeAudio(q.fieldBlob(QStringLiteral("Sound_f"))).value_or(PcmAudio{});
}

// Records on the alphabet page and lets the fake engine deliver `sound` as the recording, its
// finalisation and its analysis into the lower strip (one peak per 10 ms).
void recordAndAnalyse(test::TestProgram& p, TVoiceFrame2* page, const PcmAudio& sound) {
    // The first click starts the recording and the second stops it, so the panel must be idle when
    // this helper is called. Called during a recording, the clicks would stop that one and leave a
    // new one running.
    page->sBitBtn2->click();
    page->sBitBtn2->click();
    // The sound has to be in the fake recorder before finishRecording reports the end, because the
    // panel reacts to that report by taking the recording.
    p.recorder.recording = sound;
    p.recorder.finishRecording(0);
    // Stands for the end of the recording's analysis with the peak count that its length gives:
    // 1000 ms make 100 peaks, and a started 10 ms counts as a whole one, so 1005 ms make 101.
    p.player.finishWaveformAnalysis(Player::Pronunciation, int(std::ceil(sound.durationMs() / 10)));
}

// Position of the first equal entry, or -1 when there is none. Because -1 is smaller than every
// real position, a test comparing two positions must first check that the earlier entry exists.
int indexOf(const QStringList& log, const QString& entry) {
    return int(log.indexOf(entry));
}

// A learner's click on a row of a tree or a list (press and release on it).
void clickRow(QAbstractItemView* view, const QModelIndex& index) {
    // The row is scrolled into view first, since visualRect describes its place in the viewport
    // and a click on a point outside would miss it. The click goes to the viewport because item
    // views take their mouse events there.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// The node at a path of texts from the top of the tree; null when there is none.
QTreeWidgetItem* nodeAt(QTreeWidget* tree, const QStringList& path) {
    // Null stands for the invisible root, which is why the loop takes its children from
    // topLevelItem at first and from child() later. An empty path therefore returns null as well.
    QTreeWidgetItem* item = nullptr;
    for (const QString& text : path) {
        QTreeWidgetItem* next = nullptr;
        const int n = item ? item->childCount() : tree->topLevelItemCount();
        // The search ends at the first match, so of siblings with equal texts the upper one is
        // taken.
        for (int i = 0; i < n && !next; ++i) {
            QTreeWidgetItem* c = item ? item->child(i) : tree->topLevelItem(i);
            if (c->text(0) == text) next = c;
        }
        if (!next) return nullptr;
        item = next;
    }
    return item;
}

}  // namespace

// Qt Test runs the private slots one after the other and calls a slot with the _data ending to
// fill the rows for its namesake. Each test builds its own Program, so no test depends on the
// state that another one left behind.
class VoicePagesTest : public QObject {
    Q_OBJECT
private slots:
    // --- recording panel (on the alphabet page)
    void engineEventsReachOnlyAPronunciationPage_data();
    void engineEventsReachOnlyAPronunciationPage();
    void recordingStopsAtFirstReportAbove3500();
    void listenWhileRecordingStopsFirst();
    void modelAnalysisEndingAfterRecordPressGoesToLowerStrip();
    void waveformIsCentredByPeakCount_data();
    void waveformIsCentredByPeakCount();
    void noCaptureDevice();
    void refusedDeviceKeepsPreviousOne();
    void deviceListFollowsTheRecorder_data();
    void deviceListFollowsTheRecorder();
    void recordingEndedByTheRecorderReturnsToIdle();
    void stoppedRecordingStaysForListening();
    void captureThatCannotStartReturnsToIdle_data();
    void captureThatCannotStartReturnsToIdle();
    void volumeSliderTopIsLoudest();

    // --- pronunciation score (waveform variant)
    void modelAgainstItselfScoresWellAndMarksTheStrip();
    void silentRecordingGetsTheHint();
    void resultOfAnOlderRequestIsDropped();
    void labelAndMarkFollowTheResult_data();
    void labelAndMarkFollowTheResult();
    void modelAnalysisInTheLowerStripIsNotScored();

    // --- alphabet
    void everyButtonOfARowPlaysItsCapital_data();
    void everyButtonOfARowPlaysItsCapital();
    void sameLetterKeepsLearnerWaveformOtherClearsIt();
    void switchingVoiceNeedsALetterBeforeReadAloud();
    void readAloudDrawsStoredImageAtOnce();

    // --- phonetic symbols
    void gridButtonFillsPronunciationButtons();
    void codeWithoutPhoneticRowChangesNothingElse();
    void sampleWordPlaysWithoutTouchingSymbol();
    void formulaFileThatCannotBeWrittenStopsThere();
    void lookAlikesShowAsIpa_data();
    void lookAlikesShowAsIpa();
    void displayedSymbolsHaveGlyphs();

    // --- document readers
    void documentOpensFromItsLevel_data();
    void documentOpensFromItsLevel();
    void titleWithQuoteOpensItsDocument();
    void collapseRightAfterStartKeepsSelectedTopOpen();
    void collapseMovesTheSelectionToItsVisibleTop();
    void grammarSidePanelFollowsSkin();
    void emptyTreeTableOpensNothing();
};

// ---------------------------------------------------------------------------------------------
// Recording panel

void VoicePagesTest::engineEventsReachOnlyAPronunciationPage_data() {
    QTest::addColumn<QString>("pageClass");
    QTest::addColumn<bool>("leave");  // the learner goes home before the events arrive
    QTest::addColumn<QStringList>("playerLog");
    // What a page that takes the events must do on player 1, in order: the ended analysis is
    // rendered, then the finished recording is loaded and its own analysis requested. One loadrec
    // for two finishRecording calls shows that the incomplete recording was passed over.
    const QStringList acted{"render 1", "loadrec 1", "analyze 1 2", "silence 1 1000 1000"};
    QTest::newRow("alphabet") << "TVoiceFrame2" << false << acted;
    QTest::newRow("phonetic symbols") << "TVoiceFrame3" << false << acted;
    QTest::newRow("introduction") << "TVoiceFrame1" << false << QStringList{};
    QTest::newRow("alphabet left") << "TVoiceFrame2" << true << QStringList{};
}

// Sends the same series of engine events to different pages and compares what reaches the player.
// A page without recording, or one the learner has left, must leave the player log empty.
void VoicePagesTest::engineEventsReachOnlyAPronunciationPage() {
    QFETCH(QString, pageClass);
    QFETCH(bool, leave);
    Program prog;
    // The base class is enough here, as the rows open pages of different classes. The record
    // button is looked up by its object name and may be missing, in which case no recording is
    // started.
    StudyFrame* page = prog.open<StudyFrame>(pageClass);
    QVERIFY(page);
    auto* recordButton = page->findChild<QPushButton*>(QStringLiteral("sBitBtn2"));
    if (recordButton) recordButton->click();  // a recording runs
    if (leave) prog.p.main().FirstPage_SpeedButtonClick();
    // Cleared again because the click and the way home write to the logs too, and the comparison
    // below must hold nothing but the effects of the events.
    prog.p.player.clearLog();
    prog.p.recorder.clearLog();
    prog.p.player.finishWaveformAnalysis(Player::Reading,
                                         99);  // only the pronunciation player counts
    prog.p.player.finishWaveformAnalysis(Player::Pronunciation, 321);
    prog.p.recorder.reportDuration(3600);  // long enough: the record button ends it
    prog.p.recorder.finishRecording(1);    // incomplete: nothing to load
    prog.p.recorder.finishRecording(0);
    // What the engine's events make of the pronunciation player (the panel's colours aside).
    QStringList log;
    // The render entry is cut after its player number, because its further arguments are not part
    // of this check. For the other calls the whole line counts.
    for (const QString& line : prog.p.player.log) {
        const QString call = line.section(' ', 0, 0);
        if (call == QLatin1String("render"))
            log << line.section(' ', 0, 1);
        else if (call != QLatin1String("colors"))
            log << line;
    }
    QTEST(log, "playerLog");
    // The record button ended the recording only where the page took the events.
    QCOMPARE(prog.p.recorder.log.contains(QStringLiteral("stop")), !log.isEmpty());
}

// The limit is strict: a report of exactly 3500 lets the recording run on, and the first one above
// it ends it as a press of the button would. One stop must reach the recorder, and the gauge goes
// back to 0.
void VoicePagesTest::recordingStopsAtFirstReportAbove3500() {
    Program prog;
    auto* page = prog.open<TVoiceFrame2>(QStringLiteral("TVoiceFrame2"));
    QVERIFY(page);
    page->sBitBtn2->click();
    QCOMPARE(page->sBitBtn2->text(), QStringLiteral("停 止"));
    // The two numbers are the selected device and the selected channel, both counted from 0 as in
    // the combo boxes.
    QVERIFY(prog.p.recorder.log.contains(QStringLiteral("start 0 0")));

    prog.p.recorder.reportDuration(3400);
    QCOMPARE(page->recordPanel->gauge()->value(), 3400);
    prog.p.recorder.reportDuration(3500);  // not above the limit yet
    QCOMPARE(page->sBitBtn2->text(), QStringLiteral("停 止"));
    QVERIFY(!prog.p.recorder.log.contains(QStringLiteral("stop")));

    // An empty recording does not cut the sequence short: the analysis is still requested below
    // once the recorder reports the end.
    prog.p.recorder.recording = PcmAudio{};  // whatever was captured
    prog.p.recorder.reportDuration(3600);
    QCOMPARE(page->sBitBtn2->text(), QStringLiteral("录 音"));
    QCOMPARE(prog.p.recorder.log.count(QStringLiteral("stop")), 1);
    QCOMPARE(page->recordPanel->gauge()->value(), 0);

    // The finished recording is analysed on player 1 and drawn in the lower strip.
    prog.p.recorder.finishRecording(0);
    QVERIFY(prog.p.player.log.contains(QStringLiteral("analyze 1 2")));
    prog.p.player.finishWaveformAnalysis(Player::Pronunciation, 200);
    // strip(false) is the lower strip, for the learner's recording, and strip(true) the upper one,
    // for the model sound. Checking both shows that the image did not land in the wrong one.
    QVERIFY(page->recordPanel->strip(false)->hasImage());
    QVERIFY(!page->recordPanel->strip(true)->hasImage());
    // The image is 316 wide although 200 peaks were reported. Its place is therefore worked out
    // from the peak count and not from the width of the image.
    QCOMPARE(page->recordPanel->strip(false)->image().size(), QSize(316, 39));
}

// Pressing the listen button during a recording has to end that recording before playback starts,
// and the panel must look idle afterwards.
void VoicePagesTest::listenWhileRecordingStopsFirst() {
    Program prog;
    auto* page = prog.open<TVoiceFrame2>(QStringLiteral("TVoiceFrame2"));
    page->sBitBtn2->click();
    prog.p.recorder.clearLog();
    page->sBitBtn3->click();
    const QStringList& log = prog.p.recorder.log;
    // Checked apart from the order, since a missing stop would give -1 and the comparison in the
    // next line would still pass.
    QVERIFY(indexOf(log, QStringLiteral("stop")) >= 0);
    QVERIFY(indexOf(log, QStringLiteral("stop")) < indexOf(log, QStringLiteral("playrec")));
    QCOMPARE(page->sBitBtn2->text(), QStringLiteral("录 音"));
    QCOMPARE(page->recordPanel->gauge()->value(), 0);
}

// The strip is chosen when an analysis ends, not when it is requested: if a recording has begun by
// then, the image goes into the lower strip even though it shows the model sound.
void VoicePagesTest::modelAnalysisEndingAfterRecordPressGoesToLowerStrip() {
    Program prog;
    auto* page = prog.open<TVoiceFrame2>(QStringLiteral("TVoiceFrame2"));
    page->letterButton(QStringLiteral("sSpeedButton1"))->click();  // A
    // The model sound's analysis is logged with 4 as its last number and that of a recording with
    // 2, which lets the tests tell the two requests apart.
    QVERIFY(prog.p.player.log.contains(QStringLiteral("analyze 1 4")));
    page->sBitBtn2->click();  // the model's analysis has not ended yet
    prog.p.player.finishWaveformAnalysis(Player::Pronunciation, 120);
    QVERIFY(page->recordPanel->strip(false)->hasImage());
    QVERIFY(!page->recordPanel->strip(true)->hasImage());
}

// The expected position is (316 - peaks) / 2 with halves rounded to the even neighbour. 100 peaks
// give 108, and 400 give -42, so a wave that is too wide is cut equally on both sides.
void VoicePagesTest::waveformIsCentredByPeakCount_data() {
    QTest::addColumn<int>("peaks");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<int>("x");
    // The alphabet page's upper strip is 316 wide.
    QTest::newRow("narrow wave") << 100 << true << 108;
    QTest::newRow("half to even down") << 311 << true << 2;  // 2.5 -> 2
    // The two half rows fix the rounding rule together: cutting off the fraction would give 1
    // here, while rounding halves up would give 3 for 311 peaks.
    QTest::newRow("half to even up") << 313 << true << 2;    // 1.5 -> 2
    QTest::newRow("strip narrower than peaks") << 400 << true << -42;
    QTest::newRow("odd overflow") << 317 << true << 0;  // -0.5 -> 0
    QTest::newRow("no peaks") << 0 << false << 0;
}

void VoicePagesTest::waveformIsCentredByPeakCount() {
    QFETCH(int, peaks);
    QFETCH(bool, drawn);
    QFETCH(int, x);
    Program prog;
    auto* page = prog.open<TVoiceFrame2>(QStringLiteral("TVoiceFrame2"));
    page->letterButton(QStringLiteral("sSpeedButton1"))->click();
    prog.p.player.finishWaveformAnalysis(Player::Pronunciation, peaks);
    // Zero peaks must leave the strip without an image. The position is compared just for the rows
    // that draw one, so the x of the last row carries no meaning.
    QCOMPARE(page->recordPanel->strip(true)->hasImage(), drawn);
    if (drawn) QCOMPARE(page->recordPanel->strip(true)->imageX(), x);
}

void VoicePagesTest::noCaptureDevice() {
    // The devices are removed before the start, so the page is built with an empty list and does
    // not first see a device that then vanishes.
    Program prog([](test::TestProgram& p) { p.recorder.devices.clear(); });
    auto* page = prog.open<TVoiceFrame2>(QStringLiteral("TVoiceFrame2"));
    QCOMPARE(page->recordPanel->comboInputDevices()->count(), 0);
    QCOMPARE(page->recordPanel->comboInputChannels()->count(), 0);
    page->sBitBtn2->click();
    // An empty combo box has the current index -1, and both indexes are passed on as they are. The
    // recorder is still asked to start; the panel does not refuse by itself.
    QVERIFY(prog.p.recorder.log.contains(QStringLiteral("start -1 -1")));
    page->recordPanel->sliderVolume1()->setValue(20);  // nothing to set, nothing breaks
    page->sBitBtn3->click();
    QCOMPARE(page->sBitBtn2->text(), QStringLiteral("录 音"));
}

// The chosen device is followed by its name, not by its position: with the second of {a, b}
// chosen, a list of {c, a, b} must select index 2. If the name is gone, the first device is taken,
// or -1 when none is left.
void VoicePagesTest::deviceListFollowsTheRecorder_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("channelKept");
    const QString a = QStringLiteral("内置麦克风"), b = QStringLiteral("USB 麦克风"),
                  c = QStringLiteral("耳机麦克风");
    QTest::newRow("one plugged in before the chosen")
        << QStringList{a, b} << 1 << QStringList{c, a, b} << 2 << true;
    QTest::newRow("another one pulled out")
        << QStringList{a, b} << 1 << QStringList{b} << 0 << true;
    QTest::newRow("the chosen one pulled out")
        << QStringList{a, b} << 1 << QStringList{a} << 0 << false;
    QTest::newRow("the last one pulled out") << QStringList{a} << 0 << QStringList{} << -1 << false;
    QTest::newRow("the first one plugged in")
        << QStringList{} << -1 << QStringList{b} << 0 << false;
}

void VoicePagesTest::deviceListFollowsTheRecorder() {
    QFETCH(QStringList, before);
    QFETCH(int, chosen);
    QFETCH(QStringList, after);
    QFETCH(int, selected);
    QFETCH(bool, channelKept);
    // The hook captures by reference, which holds because Program calls it inside its constructor,
    // while the fetched row is still alive.
    Program prog([&](test::TestProgram& p) { p.recorder.devices = before; });
    auto* page = prog.open<TVoiceFrame2>(QStringLiteral("TVoiceFrame2"));
    WaveformRecordPanel* panel = page->recordPanel;
    // The first device is already selected when the page opens, so just a later one has to be
    // picked. Setting the index from code is followed by a direct call of the handler, which
    // stands for the learner's choice.
    if (chosen > 0) {
        panel->comboInputDevices()->setCurrentIndex(chosen);
        panel->ComboInputDevicesChange();
    }
    // The learner took the right channel at volume 30 (slider 70).
    if (chosen >= 0) {
        panel->comboInputChannels()->setCurrentIndex(2);
        panel->ComboInputChannelsChange();
        panel->sliderVolume1()->setValue(70);
    }

    // The new list must be in place before the signal is sent, because the panel asks the recorder
    // for its devices when the signal arrives.
    prog.p.recorder.devices = after;
    emit prog.p.recorder.inputDevicesChanged();
    QCOMPARE(panel->comboInputDevices()->count(), after.size());
    for (int i = 0; i < after.size(); ++i)
        QCOMPARE(panel->comboInputDevices()->itemText(i), after[i]);
    QCOMPARE(panel->comboInputDevices()->currentIndex(), selected);
    // With no device left the combo box stands at -1, yet the panel reports 0, so the two may
    // differ and must not be used for each other in that case.
    QCOMPARE(panel->currentDeviceIndex(), qMax(selected, 0));
    if (channelKept) {
        // The same device at a new position keeps what the learner set. Reading the settings again
        // as for a fresh device would put the channel back to 0 and move the slider.
        QCOMPARE(panel->comboInputChannels()->currentIndex(), 2);
        QCOMPARE(panel->sliderVolume1()->value(), 70);
    } else if (selected >= 0) {
        // Another device: its default channel, and the slider from its volume.
        QCOMPARE(panel->comboInputChannels()->count(), 3);
        QCOMPARE(panel->comboInputChannels()->currentIndex(), 0);
        // The slider runs against the volume, so 0 here means a volume of 100.
        QCOMPARE(panel->sliderVolume1()->value(), 0);
    } else {
        QCOMPARE(panel->comboInputChannels()->count(), 0);
    }
    prog.p.recorder.clearLog();
    page->sBitBtn2->click();
    // The filtered list must hold exactly one start with the new indexes. The rows expect, for
    // example, start 2 2 when the kept device moved to the third place, start 0 0 for a
    // replacement and start -1 -1 for an empty list.
    QCOMPARE(prog.p.recorder.log.filter(QStringLiteral("start ")),
             QStringList{QStringLiteral("start %1 %2")
                             .arg(selected)
                             .arg(channelKept     ? 2
                                  : selected >= 0 ? 0
                                                  : -1)});
}

// A recording can end without a press of the button. The panel must then go back to idle by itself
// and still treat what was captured as a full recording.
void VoicePagesTest::recordingEndedByTheRecorderReturnsToIdle() {
    Program prog;
    auto* page = prog.open<TVoiceFrame2>(QStringLiteral("TVoiceFrame2"));
    page->sBitBtn2->click();
    prog.p.recorder.reportDuration(1200);
    // The microphone went away: the recorder ends the recording with what it captured.
    prog.p.recorder.recording = PcmAudio{44100, 1, std::vector<float>(52920, 0.2f)};
    prog.p.recorder.finishRecording(0);
    QCOMPARE(page->sBitBtn2->text(), QStringLiteral("录 音"));
    QCOMPARE(page->recordPanel->gauge()->value(), 0);
    // It is analysed for the lower strip and stays for listening.
    QVERIFY(prog.p.player.log.contains(QStringLiteral("analyze 1 2")));
    prog.p.player.finishWaveformAnalysis(Player::Pronunciation, 120);
    QVERIFY(page->recordPanel->strip(false)->hasImage());
    prog.p.recorder.clearLog();
    page->sBitBtn3->click();
    // The whole log is compared: listening while idle plays the recording and sends nothing else,
    // so there is neither a second stop nor a release of the recording.
    QCOMPARE(prog.p.recorder.log, QStringList{QStringLiteral("playrec")});
}

// Follows a recording that the learner stops, from the button over the analysis to listening. The
// recorder log shows that the new recording is not released along the way.
void VoicePagesTest::stoppedRecordingStaysForListening() {
    Program prog;
    auto* page = prog.open<TVoiceFrame2>(QStringLiteral("TVoiceFrame2"));
    page->sBitBtn2->click();
    prog.p.recorder.reportDuration(900);
    prog.p.recorder.clearLog();
    page->sBitBtn2->click();
    // The recording held from before is released, then this one stops; it is not discarded.
    QCOMPARE(prog.p.recorder.log, (QStringList{QStringLiteral("free"), QStringLiteral("stop")}));
    QCOMPARE(page->sBitBtn2->text(), QStringLiteral("录 音"));
    QCOMPARE(page->recordPanel->gauge()->value(), 0);
    // 39690 samples at 44100 per second are 900 ms, the duration reported before the stop, and
    // they make the 90 peaks used below.
    prog.p.recorder.recording = PcmAudio{44100, 1, std::vector<float>(39690, 0.2f)};
    prog.p.recorder.finishRecording(0);
    prog.p.player.finishWaveformAnalysis(Player::Pronunciation, 90);
    QVERIFY(page->recordPanel->strip(false)->hasImage());
    prog.p.recorder.clearLog();
    page->sBitBtn3->click();
    QCOMPARE(prog.p.recorder.log, QStringList{QStringLiteral("playrec")});
}

void VoicePagesTest::captureThatCannotStartReturnsToIdle_data() {
    QTest::addColumn<QString>("pageClass");
    QTest::newRow("alphabet") << QStringLiteral("TVoiceFrame2");
    QTest::newRow("phonetic symbols") << QStringLiteral("TVoiceFrame3");
}

// Runs on both pages that have the recording panel. A failed start must bring the button back and
// show one message, and the failure must not be remembered at the next press.
void VoicePagesTest::captureThatCannotStartReturnsToIdle() {
    QFETCH(QString, pageClass);
    Program prog([](test::TestProgram& p) { p.recorder.startResult = -1; });
    auto* page = prog.open<StudyFrame>(pageClass);
    QVERIFY(page);
    auto* record = page->findChild<QPushButton*>(QStringLiteral("sBitBtn2"));
    QVERIFY(record);
    record->click();
    // The attempt has to reach the recorder, since its result of -1 is what tells the panel that
    // nothing is being recorded.
    QVERIFY(prog.p.recorder.log.contains(QStringLiteral("start 0 0")));
    // Not left on "停 止" with nothing recording: idle again, and the learner is told why.
    QCOMPARE(record->text(), QStringLiteral("录 音"));
    QCOMPARE(prog.p.dialogs.shown.size(), 1);
    QCOMPARE(prog.p.dialogs.shown.first().caption, QStringLiteral("提示"));
    QVERIFY2(prog.p.dialogs.shown.first().text.contains(QStringLiteral("无法使用所选的录音设备")),
             qPrintable(prog.p.dialogs.shown.first().text));
    // The next press starts again rather than stopping.
    prog.p.recorder.startResult = 0;
    prog.p.recorder.clearLog();
    record->click();
    QVERIFY(prog.p.recorder.log.contains(QStringLiteral("start 0 0")));
    QCOMPARE(record->text(), QStringLiteral("停 止"));
}

// A nonzero result from the recorder refuses the change. The combo box must then go back to the
// device still in use, as it would otherwise show one that the next recording does not use.
void VoicePagesTest::refusedDeviceKeepsPreviousOne() {
    Program prog([](test::TestProgram& p) {
        p.recorder.devices = {QStringLiteral("内置麦克风"), QStringLiteral("USB 麦克风")};
    });
    auto* page = prog.open<TVoiceFrame2>(QStringLiteral("TVoiceFrame2"));
    QComboBox* devices = page->recordPanel->comboInputDevices();
    prog.p.recorder.changeDeviceResult = 1;
    devices->setCurrentIndex(1);
    page->recordPanel->ComboInputDevicesChange();
    QCOMPARE(prog.p.dialogs.shown.size(), 1);
    QCOMPARE(prog.p.dialogs.shown.first().text,
             QStringLiteral("The selected device is not accessible"));
    QCOMPARE(prog.p.dialogs.shown.first().caption, QStringLiteral("提示"));
    QCOMPARE(int(prog.p.dialogs.shown.first().icon), int(DialogIcon::Critical));
    QCOMPARE(devices->currentIndex(), 0);

    prog.p.recorder.changeDeviceResult = 0;
    devices->setCurrentIndex(1);
    page->recordPanel->ComboInputDevicesChange();
    QCOMPARE(page->recordPanel->currentDeviceIndex(), 1);
    page->sBitBtn2->click();
    // The accepted device is the one passed to the recorder, with channel 0, its default.
    QVERIFY(prog.p.recorder.log.contains(QStringLiteral("start 1 0")));
}

// Slider value and volume add up to 100: a volume of 70 puts the slider at 30, and moving the
// slider to 10 sets 90. The volume is entered before the start because the slider takes its first
// value when the page opens.
void VoicePagesTest::volumeSliderTopIsLoudest() {
    Program prog([](test::TestProgram& p) { p.recorder.volumes[{0, 0}] = 70; });
    auto* page = prog.open<TVoiceFrame2>(QStringLiteral("TVoiceFrame2"));
    QSlider* slider = page->recordPanel->sliderVolume1();
    QCOMPARE(slider->value(), 30);
    QVERIFY(slider->invertedAppearance());  // position 0 (volume 100) drawn at the top
    slider->setValue(10);
    QCOMPARE(prog.p.recorder.volumes.value({0, 0}), 90);
}

// ---------------------------------------------------------------------------------------------
// Pronunciation score

void VoicePagesTest::modelAgainstItselfScoresWellAndMarksTheStrip() {
    Program prog;
    auto* page = prog.open<TVoiceFrame2>(QStringLiteral("TVoiceFrame2"));
    WaveformRecordPanel* panel = page->recordPanel;
    QVERIFY(panel->scoreLabel()->text().isEmpty());
    page->letterButton(QStringLiteral("sSpeedButton1"))->click();  // "A"
    PcmAudio sound = letterSound(prog.p, QStringLiteral("A"));
    QVERIFY(!sound.isEmpty());

    // The spy has to be connected before the recording is analysed, because the comparison starts
    // there and its signal would otherwise be missed.
    QSignalSpy results(panel->scorer(), &PronunciationScorer::resultReady);
    recordAndAnalyse(prog.p, page, sound);
    // The buttons are free at once; the score follows from the worker.
    QCOMPARE(panel->scoreLabel()->text(), QStringLiteral("评分中…"));
    // Label and busy state are checked before wait() runs the event loop. Once the result has been
    // delivered, neither of them could be seen any more.
    QVERIFY(panel->scorer()->isBusy());
    QVERIFY(results.wait(10000));
    // The result is the second argument of the signal, hence index 1.
    const auto result = results.at(0).at(1).value<PronunciationResult>();
    QVERIFY(result.hasScore());
    QVERIFY2(result.score >= kGoodScore, qPrintable(QString::number(result.score)));
    QVERIFY(panel->scoreLabel()->text().contains(QString::number(result.score)));
    QVERIFY(panel->scoreLabel()->text().contains(QStringLiteral("很好")));
    // The mark lies on the recording's wave.
    WaveStrip* strip = panel->strip(false);
    QVERIFY(strip->hasMark());
    // Counted in the same way as the peaks in recordAndAnalyse, so imageX() and columns give the
    // left and right ends of the wave between which the mark must lie.
    const int columns = int(std::ceil(sound.durationMs() / 10));
    QVERIFY(strip->markFrom() >= strip->imageX());
    QVERIFY(strip->markTo() <= strip->imageX() + columns);

    // A new recording takes the score and the mark away.
    page->sBitBtn2->click();
    QVERIFY(panel->scoreLabel()->text().isEmpty());
    QVERIFY(!strip->hasMark());
    QVERIFY(!panel->scorer()->isBusy());
}

void VoicePagesTest::silentRecordingGetsTheHint() {
    Program prog;
    auto* page = prog.open<TVoiceFrame2>(QStringLiteral("TVoiceFrame2"));
    WaveformRecordPanel* panel = page->recordPanel;
    page->letterButton(QStringLiteral("sSpeedButton1"))->click();
    QSignalSpy results(panel->scorer(), &PronunciationScorer::resultReady);
    // One second of zero samples. The length is sufficient, so it is the missing sound that
    // decides the hint, and a hint comes without a mark on the strip.
    recordAndAnalyse(prog.p, page, PcmAudio{44100, 1, std::vector<float>(44100, 0.0f)});
    QVERIFY(results.wait(10000));
    QCOMPARE(panel->scoreLabel()->text(), QStringLiteral("没有录到声音"));
    QVERIFY(!panel->strip(false)->hasMark());
}

// Results carry the generation of the request they belong to, and the panel drops those that are
// out of date. The test hands late results straight to the panel's slot, so it does not depend on
// how fast the worker is.
void VoicePagesTest::resultOfAnOlderRequestIsDropped() {
    Program prog;
    auto* page = prog.open<TVoiceFrame2>(QStringLiteral("TVoiceFrame2"));
    WaveformRecordPanel* panel = page->recordPanel;
    page->letterButton(QStringLiteral("sSpeedButton1"))->click();
    const PcmAudio sound = letterSound(prog.p, QStringLiteral("A"));
    recordAndAnalyse(prog.p, page, sound);
    const quint64 first = panel->scorer()->generation();
    PronunciationResult late;
    // A low score that an A compared with itself would not get, so it would be noticed in the
    // label if a late result were accepted.
    late.score = 12;
    late.verdict = pronunciationVerdict(late.score);

    // A newer recording: the first comparison's result no longer counts.
    recordAndAnalyse(prog.p, page, sound);
    const quint64 second = panel->scorer()->generation();
    // Each new comparison must raise the number. If it were reused, the result of the first
    // recording could not be told from that of the second.
    QVERIFY(second > first);
    panel->pronunciationResult(first, late);
    QCOMPARE(panel->scoreLabel()->text(), QStringLiteral("评分中…"));

    // Another letter (another model sound) cancels the second one too.
    page->letterButton(QStringLiteral("sSpeedButton7"))->click();  // "B"
    // Choosing another letter ends the comparison, since its model sound no longer applies. The
    // second generation then counts as old too, although no newer recording exists, and the label
    // stays empty.
    QVERIFY(!panel->scorer()->isBusy());
    panel->pronunciationResult(second, late);
    QVERIFY(panel->scoreLabel()->text().isEmpty());
}

// The mark's columns are 108 plus the times divided by 10, so 200 to 400 ms become 128 to 148. The
// stretch from 500 to 505 ms would be less than one column and is widened to two, 158 to 160.
// Results with a hint have no mark.
void VoicePagesTest::labelAndMarkFollowTheResult_data() {
    using Hint = PronunciationResult::Hint;
    QTest::addColumn<int>("hint");
    QTest::addColumn<int>("score");
    QTest::addColumn<double>("differFromMs");
    QTest::addColumn<double>("differToMs");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("markFrom");  // -1: no mark
    QTest::addColumn<int>("markTo");
    // A 1000 ms recording: 100 peaks, drawn at x = (316 - 100) / 2 = 108, 10 ms per column.
    QTest::newRow("good") << int(Hint::None) << 91 << 200.0 << 400.0 << QStringLiteral("很好")
                          << 128 << 148;
    QTest::newRow("close") << int(Hint::None) << 60 << 0.0 << 250.0 << QStringLiteral("接近") << 108
                           << 133;
    QTest::newRow("try again, at the end")
        << int(Hint::None) << 20 << 900.0 << 1000.0 << QStringLiteral("再试一次") << 198 << 208;
    QTest::newRow("a very short stretch stays visible")
        << int(Hint::None) << 85 << 500.0 << 505.0 << QStringLiteral("很好") << 158 << 160;
    QTest::newRow("clipped") << int(Hint::Clipped) << 0 << 0.0 << 0.0 << QStringLiteral("声音太大")
                             << -1 << -1;
    QTest::newRow("too short") << int(Hint::TooShort) << 0 << 0.0 << 0.0
                               << QStringLiteral("录音太短") << -1 << -1;
}

void VoicePagesTest::labelAndMarkFollowTheResult() {
    QFETCH(int, hint);
    QFETCH(int, score);
    QFETCH(double, differFromMs);
    QFETCH(double, differToMs);
    QFETCH(QString, text);
    QFETCH(int, markFrom);
    QFETCH(int, markTo);
    Program prog;
    auto* page = prog.open<TVoiceFrame2>(QStringLiteral("TVoiceFrame2"));
    WaveformRecordPanel* panel = page->recordPanel;
    page->letterButton(QStringLiteral("sSpeedButton1"))->click();
    PcmAudio sound = letterSound(prog.p, QStringLiteral("A"));
    // The sample vector holds the values of all channels, so a second takes channels times rate
    // entries. resize() cuts a longer sound and fills a shorter one with zeros. The helper then
    // reports 100 peaks, which puts the wave at 108.
    sound.samples.resize(size_t(sound.channels) * size_t(sound.sampleRate));  // 1000 ms
    recordAndAnalyse(prog.p, page, sound);
    QCOMPARE(panel->strip(false)->imageX(), 108);

    PronunciationResult r;
    r.hint = PronunciationResult::Hint(hint);
    r.score = score;
    // Built like a result of the scorer: with a score the text follows from the score, otherwise
    // from the hint.
    r.verdict = r.hasScore() ? pronunciationVerdict(score) : pronunciationHintText(r.hint);
    r.differStartMs = differFromMs;
    r.differEndMs = differToMs;
    // Passed with the current generation, as the panel would drop it under an older number.
    panel->pronunciationResult(panel->scorer()->generation(), r);
    QVERIFY2(panel->scoreLabel()->text().contains(text), qPrintable(panel->scoreLabel()->text()));
    if (r.hasScore()) QVERIFY(panel->scoreLabel()->text().contains(QString::number(score)));
    QCOMPARE(panel->strip(false)->hasMark(), markFrom >= 0);
    if (markFrom >= 0) {
        QCOMPARE(panel->strip(false)->markFrom(), markFrom);
        QCOMPARE(panel->strip(false)->markTo(), markTo);
        // And it shows: the band's edge is painted over the wave.
        const QImage shot = panel->strip(false)->grab().toImage();
        // grab() includes the frame of the strip, while the mark's columns count from inside it,
        // so the frame width is added in both directions. With a frame of 1, column 128 would be
        // read at x 129 and y 3.
        const int f = panel->strip(false)->frameWidth();
        QCOMPARE(shot.pixelColor(f + markFrom, f + 2), QColor(210, 50, 20));
    }
}

void VoicePagesTest::modelAnalysisInTheLowerStripIsNotScored() {
    Program prog;
    auto* page = prog.open<TVoiceFrame2>(QStringLiteral("TVoiceFrame2"));
    WaveformRecordPanel* panel = page->recordPanel;
    page->letterButton(QStringLiteral("sSpeedButton1"))->click();
    // The learner records before the model's analysis ends: that image lands in the lower
    // strip, but nothing is compared while the recording runs, whatever the recorder holds.
    page->sBitBtn2->click();
    // The recorder holds a sound that could well be compared with the model, so an idle scorer
    // shows that the running recording prevents the comparison and not a lack of usable audio.
    prog.p.recorder.recording = letterSound(prog.p, QStringLiteral("A"));
    prog.p.player.finishWaveformAnalysis(Player::Pronunciation, 80);
    QVERIFY(panel->strip(false)->hasImage());
    QVERIFY(!panel->scorer()->isBusy());
    QVERIFY(panel->scoreLabel()->text().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Alphabet

void VoicePagesTest::everyButtonOfARowPlaysItsCapital_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("capital B") << QStringLiteral("sSpeedButton7");
    QTest::newRow("small b") << QStringLiteral("sSpeedButton8");
    QTest::newRow("name bê") << QStringLiteral("sSpeedButton9");
}

// The three buttons of a letter's row lead to the same letter and the same sound. The sound is
// written to a scratch file and loaded from there on player 1, so the test can compare the file
// with the database byte by byte.
void VoicePagesTest::everyButtonOfARowPlaysItsCapital() {
    QFETCH(QString, button);
    Program prog;
    auto* page = prog.open<TVoiceFrame2>(QStringLiteral("TVoiceFrame2"));
    page->letterButton(button)->click();
    QCOMPARE(page->LetterStrFull, QStringLiteral("B"));
    QVERIFY(prog.p.player.log.contains(QStringLiteral("play 1")));
    QVERIFY(prog.p.player.loadedPath.value(1).endsWith(QStringLiteral("Temp/Sound.wav")));
    // The female voice of B: the same bytes whichever button played it.
    Query q(prog.p.ctx->catalog());
    q.setDatabaseName(QStringLiteral("PortugueseVoice"));
    q.addSql(QStringLiteral("select Sound_f from PortugueseLetter where Letter='B'"));
    q.open();
    QFile played(prog.p.player.loadedPath.value(1));
    QVERIFY(played.open(QIODevice::ReadOnly));
    QCOMPARE(played.readAll(), q.fieldBlob(QStringLiteral("Sound_f")));
}

// The learner's wave is tied to the letter, not to the button: the small a belongs to the same
// letter as the capital and keeps the wave for comparison, while B clears it because it would
// stand below a different model.
void VoicePagesTest::sameLetterKeepsLearnerWaveformOtherClearsIt() {
    Program prog;
    auto* page = prog.open<TVoiceFrame2>(QStringLiteral("TVoiceFrame2"));
    page->letterButton(QStringLiteral("sSpeedButton1"))->click();
    page->sBitBtn2->click();
    page->sBitBtn2->click();
    // The fake's own recording is used as it is, because the image depends on the peak count
    // delivered in the next line.
    prog.p.recorder.finishRecording(0);
    prog.p.player.finishWaveformAnalysis(Player::Pronunciation, 150);
    QVERIFY(page->recordPanel->strip(false)->hasImage());

    page->letterButton(QStringLiteral("sSpeedButton2"))->click();  // "a": the same letter
    QVERIFY(page->recordPanel->strip(false)->hasImage());
    page->letterButton(QStringLiteral("sSpeedButton7"))->click();  // "B"
    QVERIFY(!page->recordPanel->strip(false)->hasImage());
}

// A change of voice forgets the chosen letter, so reading aloud has nothing to play and must not
// touch the player. Pressing the same letter again then plays it from the other voice's column.
void VoicePagesTest::switchingVoiceNeedsALetterBeforeReadAloud() {
    Program prog;
    auto* page = prog.open<TVoiceFrame2>(QStringLiteral("TVoiceFrame2"));
    page->letterButton(QStringLiteral("sSpeedButton1"))->click();
    page->sRadioButton2->click();
    QVERIFY(page->LetterStrFull.isEmpty());
    prog.p.player.clearLog();
    page->sBitBtn1->click();
    QVERIFY(prog.p.player.log.isEmpty());

    page->letterButton(QStringLiteral("sSpeedButton1"))->click();
    Query q(prog.p.ctx->catalog());
    q.setDatabaseName(QStringLiteral("PortugueseVoice"));
    q.addSql(QStringLiteral("select Sound_m from PortugueseLetter where Letter='A'"));
    q.open();
    QFile played(prog.p.player.loadedPath.value(1));
    QVERIFY(played.open(QIODevice::ReadOnly));
    QCOMPARE(played.readAll(), q.fieldBlob(QStringLiteral("Sound_m")));
}

// The first playback has to wait for its analysis before the wave appears. Reading the same letter
// aloud reuses the stored image, so it must be there although no second analysis has ended.
void VoicePagesTest::readAloudDrawsStoredImageAtOnce() {
    Program prog;
    auto* page = prog.open<TVoiceFrame2>(QStringLiteral("TVoiceFrame2"));
    page->letterButton(QStringLiteral("sSpeedButton1"))->click();
    QVERIFY(!page->recordPanel->strip(true)->hasImage());  // only when the analysis ends
    prog.p.player.finishWaveformAnalysis(Player::Pronunciation, 90);
    QVERIFY(page->recordPanel->strip(true)->hasImage());
    page->sBitBtn1->click();
    // Cleared by the new playback, then the stored image drawn at once.
    QVERIFY(page->recordPanel->strip(true)->hasImage());
    // The stored peak count is used again as well: (316 - 90) / 2 is 113.
    QCOMPARE(page->recordPanel->strip(true)->imageX(), 113);
}

// ---------------------------------------------------------------------------------------------
// Phonetic symbols

void VoicePagesTest::gridButtonFillsPronunciationButtons() {
    Program prog;
    auto* page = prog.open<TVoiceFrame3>(QStringLiteral("TVoiceFrame3"));
    page->gridButton(QStringLiteral("sSpeedButton2"))->click();  // e
    const QStringList expected = {QStringLiteral("ɛ"),
                                  QStringLiteral("e"),
                                  QStringLiteral("ə"),
                                  QStringLiteral("i"),
                                  QStringLiteral("ej"),
                                  QString(),
                                  QString()};
    for (int i = 0; i < 7; ++i) QCOMPARE(page->SPB[i]->text(), expected[i]);
    QCOMPARE(TVoiceFrame3::codeOf(page->SPB[4]), QStringLiteral("YB_21"));
    QCOMPARE(page->LetterStrFull, QStringLiteral("YB_17"));

    // Going from five variants to one shows that the buttons no longer needed are emptied. Text
    // left over from e would still offer sounds that do not belong to i.
    page->gridButton(QStringLiteral("sSpeedButton3"))->click();  // i
    QCOMPARE(page->SPB[0]->text(), QStringLiteral("i"));
    for (int i = 1; i < 7; ++i) QVERIFY(page->SPB[i]->text().isEmpty());
    QCOMPARE(page->LetterStrFull, QStringLiteral("YB_33"));

    // An empty pronunciation button does nothing.
    prog.p.player.clearLog();
    page->SPB[3]->click();
    QVERIFY(prog.p.player.log.isEmpty());
    QCOMPARE(page->LetterStrFull, QStringLiteral("YB_33"));
}

void VoicePagesTest::codeWithoutPhoneticRowChangesNothingElse() {
    Program prog;
    auto* page = prog.open<TVoiceFrame3>(QStringLiteral("TVoiceFrame3"));
    page->gridButton(QStringLiteral("sSpeedButton1"))->click();  // a: YB_01 is in the fixture
    QCOMPARE(page->Disp_sPanel->text(), QStringLiteral("a"));
    QCOMPARE(page->sListView1->topLevelItemCount(), 2);
    QVERIFY(page->RichView1->toPlainText().contains(QStringLiteral("a")));
    const QString note = page->RichView1->toHtml();
    // Gives the upper strip an image, so that the check below can show it being cleared. The log
    // is then emptied because the first symbol's own play entry would spoil the check for a
    // missing one.
    prog.p.player.finishWaveformAnalysis(Player::Pronunciation, 80);
    QVERIFY(page->recordPanel->strip(true)->hasImage());
    prog.p.player.clearLog();

    page->SPB[1]->click();  // ɑ, YB_04: no row in the fixture
    // The running sound is stopped and its wave removed before it is known that the new code has
    // no row. Symbol, word list and note are replaced just when a row is found, so they still show
    // the previous one.
    QVERIFY(prog.p.player.log.contains(QStringLiteral("stop 1")));
    QVERIFY(!prog.p.player.log.contains(QStringLiteral("play 1")));
    QVERIFY(!page->recordPanel->strip(true)->hasImage());
    QCOMPARE(page->Disp_sPanel->text(), QStringLiteral("a"));
    QCOMPARE(page->sListView1->topLevelItemCount(), 2);
    QCOMPARE(page->RichView1->toHtml(), note);
}

// A sample word is played on the same player as the symbol, but it leaves the chosen code, the
// displayed symbol and the model's wave alone. Reading aloud afterwards therefore still refers to
// the symbol.
void VoicePagesTest::sampleWordPlaysWithoutTouchingSymbol() {
    Program prog;
    auto* page = prog.open<TVoiceFrame3>(QStringLiteral("TVoiceFrame3"));
    page->gridButton(QStringLiteral("sSpeedButton56"))->click();  // ch: ʃ YB_14
    QCOMPARE(page->Disp_sPanel->text(), QStringLiteral("ʃ"));
    QCOMPARE(page->sListView1->topLevelItem(1)->text(0), QStringLiteral("chá"));
    // A report list under its one column heading.
    QVERIFY(!page->sListView1->isHeaderHidden());
    QCOMPARE(page->sListView1->headerItem()->text(0), QStringLiteral("词例"));
    QCOMPARE(page->sListView1->columnCount(), 1);
    prog.p.player.finishWaveformAnalysis(Player::Pronunciation, 80);
    prog.p.player.clearLog();

    clickRow(page->sListView1, page->sListView1->model()->index(1, 0));
    QVERIFY(prog.p.player.loadedPath.value(1).endsWith(QStringLiteral("Temp/Word.MP3")));
    QVERIFY(prog.p.player.log.contains(QStringLiteral("play 1")));
    // The entries are joined because analyze is logged with numbers behind it, and contains() on
    // the list would match whole entries alone.
    QVERIFY(!prog.p.player.log.join(u' ').contains(QStringLiteral("analyze")));
    QCOMPARE(page->LetterStrFull, QStringLiteral("YB_14"));
    QCOMPARE(page->Disp_sPanel->text(), QStringLiteral("ʃ"));
    QVERIFY(page->recordPanel->strip(true)->hasImage());

    // The second sample's own sound, not the first one's.
    Query q(prog.p.ctx->catalog());
    q.setDatabaseName(QStringLiteral("PortugueseVoice"));
    q.addSql(QStringLiteral("select Sound from WordSample where SelectName='YB_14'"));
    q.open();
    // Moves from the first row to the second, the one clicked above. The query has no order by, so
    // the test relies on the rows coming back in the order in which the list shows them.
    q.next();
    QFile played(prog.p.player.loadedPath.value(1));
    QVERIFY(played.open(QIODevice::ReadOnly));
    QCOMPARE(played.readAll(), q.fieldBlob(QStringLiteral("Sound")));
}

void VoicePagesTest::formulaFileThatCannotBeWrittenStopsThere() {
    Program prog;
    auto* page = prog.open<TVoiceFrame3>(QStringLiteral("TVoiceFrame3"));
    page->gridButton(QStringLiteral("sSpeedButton1"))->click();  // a: two sample words
    QCOMPARE(page->sListView1->topLevelItemCount(), 2);
    // Kept because the number of rows would not prove that the list was left alone: the new symbol
    // has sample words of its own.
    const QString firstSample = page->sListView1->topLevelItem(0)->text(0);
    // A folder in the way of the scratch file: it can be neither removed nor written.
    const QString formula = prog.p.path(QStringLiteral("Temp/Formula.dat"));
    // A file of that name has to go first, as mkpath cannot create a folder where a file exists.
    QFile::remove(formula);
    QVERIFY(QDir().mkpath(formula));
    prog.p.player.clearLog();

    page->gridButton(QStringLiteral("sSpeedButton56"))->click();  // ch: ʃ YB_14
    QCOMPARE(prog.p.dialogs.shown.size(), 1);
    QVERIFY2(prog.p.dialogs.shown.first().text.contains(QStringLiteral("Formula.dat")),
             qPrintable(prog.p.dialogs.shown.first().text));
    // These checks fix how far the page gets: the symbol is shown before the scratch file is
    // written, while playing and filling the word list come after it and must not happen.
    QCOMPARE(page->Disp_sPanel->text(), QStringLiteral("ʃ"));  // already shown
    QVERIFY(!prog.p.player.log.contains(QStringLiteral("play 1")));
    QCOMPARE(page->sListView1->topLevelItemCount(), 2);
    QCOMPARE(page->sListView1->topLevelItem(0)->text(0), firstSample);
}

// The variant column is the position among the seven pronunciation buttons, counted from 0. The
// nasal a is shown as two characters, a base letter and a combining tilde, so its text is longer
// than one QChar.
void VoicePagesTest::lookAlikesShowAsIpa_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("code");
    QTest::newRow("nasal a") << QStringLiteral("sSpeedButton9") << 0
                             << QStringLiteral("\u0250\u0303") << QStringLiteral("YB_02");
    QTest::newRow("d fricative") << QStringLiteral("sSpeedButton49") << 1 << QStringLiteral("ð")
                                 << QStringLiteral("YB_16");
    QTest::newRow("dark l") << QStringLiteral("sSpeedButton59") << 1 << QStringLiteral("ɫ")
                            << QStringLiteral("YB_37");
    QTest::newRow("lh") << QStringLiteral("sSpeedButton16") << 0 << QStringLiteral("ʎ")
                        << QStringLiteral("YB_38");
    QTest::newRow("plain symbol unchanged")
        << QStringLiteral("sSpeedButton2") << 2 << QStringLiteral("ə") << QStringLiteral("YB_19");
}

// Checks the text at both ends, on the button after a press and by converting the table's symbol
// directly. The code must stay the same, since the database rows are found by it and not by the
// text.
void VoicePagesTest::lookAlikesShowAsIpa() {
    QFETCH(QString, grid);
    QFETCH(int, variant);
    QFETCH(QString, shown);
    QFETCH(QString, code);
    Program prog;
    auto* page = prog.open<TVoiceFrame3>(QStringLiteral("TVoiceFrame3"));
    page->gridButton(grid)->click();
    QCOMPARE(page->SPB[variant]->text(), shown);
    QCOMPARE(TVoiceFrame3::codeOf(page->SPB[variant]), code);
    // The table keeps its own characters; only what is shown changes.
    const auto variants = TVoiceFrame3::variantsOf(grid);
    QCOMPARE(phoneticDisplayText(QString::fromUtf16(variants[variant].symbol)), shown);
}

void VoicePagesTest::displayedSymbolsHaveGlyphs() {
    // Every symbol the page can show is drawn by the phonetic font itself (no boxes).
    Program prog;
    auto* page = prog.open<TVoiceFrame3>(QStringLiteral("TVoiceFrame3"));
    // QRawFont stands for one physical font without the fallback that normal text drawing uses.
    // Asking it shows whether the glyph is really in the phonetic font, where a look at the page
    // could hide a substitute from another font.
    const QRawFont raw = QRawFont::fromFont(page->SPB[0]->font());
    QVERIFY(raw.isValid());
    for (QPushButton* b : page->gridButtons) {
        // The object name of a grid button is the key into the table of variants, so this loop
        // also reaches symbols that would need a press to appear.
        for (const auto& v : TVoiceFrame3::variantsOf(b->objectName())) {
            const QString shown = phoneticDisplayText(QString::fromUtf16(v.symbol));
            // Tested character by character, so a combining mark must be in the font as well as
            // its base letter.
            for (const QChar c : shown)
                QVERIFY2(raw.supportsCharacter(c),
                         qPrintable(shown + QLatin1String(" in ") + raw.familyName()));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Document readers

void VoicePagesTest::documentOpensFromItsLevel_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("heading");  // empty: the viewer stays empty
    QTest::newRow("introduction chapter")
        << QStringLiteral("TVoiceFrame1")
        << QStringList{QStringLiteral("葡萄牙语语音"), QStringLiteral("元音")} << QString();
    QTest::newRow("introduction section")
        << QStringLiteral("TVoiceFrame1")
        << QStringList{QStringLiteral("葡萄牙语语音"), QStringLiteral("元音"),
                       QStringLiteral("口元音")}
        << QStringLiteral("口元音");
    QTest::newRow("grammar top") << QStringLiteral("TGrammarFrame")
                                 << QStringList{QStringLiteral("名词")} << QString();
    QTest::newRow("grammar chapter")
        << QStringLiteral("TGrammarFrame")
        << QStringList{QStringLiteral("名词"), QStringLiteral("名词的性")}
        << QStringLiteral("名词的性");
}

// Clicks a node as the learner would and checks the selection apart from the text, because the
// node becomes the current one even when it has no document to open.
void VoicePagesTest::documentOpensFromItsLevel() {
    QFETCH(QString, page);
    QFETCH(QStringList, path);
    QFETCH(QString, heading);
    Program prog;
    auto* reader = prog.open<DocumentReaderFrame>(page);
    QVERIFY(reader);
    QTreeWidget* tree = reader->DocDirectoryTreeView1;
    QTreeWidgetItem* item = nodeAt(tree, path);
    QVERIFY2(item, qPrintable(path.join(u'/')));
    clickRow(tree, tree->indexFromItem(item));
    QCOMPARE(tree->currentItem(), item);
    if (heading.isEmpty())
        QVERIFY(reader->DBRichView1->toPlainText().trimmed().isEmpty());
    else
        QVERIFY(reader->DBRichView1->toPlainText().startsWith(heading));
}

// The title contains single quotes, which also delimit strings in SQL. The document must still be
// found by it, without an error dialog.
void VoicePagesTest::titleWithQuoteOpensItsDocument() {
    Program prog;
    auto* reader = prog.open<DocumentReaderFrame>(QStringLiteral("TGrammarFrame"));
    QTreeWidgetItem* top = reader->DocDirectoryTreeView1->topLevelItem(0);
    QTreeWidgetItem* quoted = top->child(1);
    QCOMPARE(quoted->text(0), QStringLiteral("o artigo 'o'"));
    // The node is made current first, because the click handler is called directly here and works
    // on the tree's current item.
    reader->DocDirectoryTreeView1->setCurrentItem(quoted);
    reader->DocDirectoryTreeView1Click();
    QVERIFY(prog.p.dialogs.shown.isEmpty());
    QVERIFY(reader->DBRichView1->toPlainText().startsWith(QStringLiteral("定冠词 o")));
}

// Collapsing hides the selected third-level section. The selection has to move up to its top-level
// node, which stays open itself while its children and the other top-level nodes are closed.
void VoicePagesTest::collapseMovesTheSelectionToItsVisibleTop() {
    Program prog;
    auto* reader = prog.open<DocumentReaderFrame>(QStringLiteral("TVoiceFrame1"));
    QTreeWidget* tree = reader->DocDirectoryTreeView1;
    QTreeWidgetItem* section = nodeAt(
        tree, {QStringLiteral("葡萄牙语语音"), QStringLiteral("元音"), QStringLiteral("口元音")});
    QVERIFY(section);
    clickRow(tree, tree->indexFromItem(section));
    QCOMPARE(tree->currentItem(), section);
    reader->sSpeedButton1->click();
    // The learner still sees where he is: the selection on the open top-level node.
    QTreeWidgetItem* top = section->parent()->parent();
    QCOMPARE(tree->currentItem(), top);
    QVERIFY(top->isSelected());
    QVERIFY(top->isExpanded());
    QVERIFY(!section->parent()->isExpanded());
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i) != top) QVERIFY(!tree->topLevelItem(i)->isExpanded());
}

// Covers the state before any click: the first top-level node must count as selected right after
// the start, or collapsing would close it too. The expanding button then opens the lower levels
// again.
void VoicePagesTest::collapseRightAfterStartKeepsSelectedTopOpen() {
    Program prog;
    auto* reader = prog.open<DocumentReaderFrame>(QStringLiteral("TVoiceFrame1"));
    QTreeWidgetItem* top = reader->DocDirectoryTreeView1->topLevelItem(0);
    QVERIFY(top->child(0)->isExpanded());  // the whole tree opened at start
    reader->sSpeedButton1->click();
    QVERIFY(top->isExpanded());
    QVERIFY(!top->child(0)->isExpanded());
    reader->sSpeedButton3->click();
    QVERIFY(top->child(0)->isExpanded());
}

void VoicePagesTest::grammarSidePanelFollowsSkin() {
    Program prog;
    auto* reader = prog.open<DocumentReaderFrame>(QStringLiteral("TGrammarFrame"));
    const QString before = prog.p.ctx->skin().borderColor().name();
    QVERIFY(reader->pnlGroupBar->styleSheet().contains(before));
    // Picks a skin that differs from the current one, 3 or else 1. Clicking the skin already in
    // use would change no colour and the comparison below would fail.
    const int other = prog.p.ctx->skin().saturation() == Skin::tint(3)->saturation &&
                              prog.p.ctx->skin().hueOffset() == Skin::tint(3)->hueOffset
                          ? 1
                          : 3;
    // The learner's skin button on the main window's status bar.
    QToolButton* skinButtons[] = {
        prog.p.main().sStatusBar1->sSpeedButton10, prog.p.main().sStatusBar1->sSpeedButton11,
        prog.p.main().sStatusBar1->sSpeedButton12, prog.p.main().sStatusBar1->sSpeedButton13,
        prog.p.main().sStatusBar1->sSpeedButton14};
    // The array follows the button order, so 3 clicks sSpeedButton13 and 1 clicks sSpeedButton11.
    skinButtons[other]->click();
    const QString after = prog.p.ctx->skin().borderColor().name();
    QVERIFY(after != before);
    QVERIFY(reader->pnlGroupBar->styleSheet().contains(after));
    // Folds the side panel, after which the hot spot is the way to bring it back.
    reader->sSpeedButton2->click();
    QVERIFY(reader->groupBarFolded());
    reader->hotSpot->click();
    QVERIFY(!reader->groupBarFolded());
}

// An empty tree has no top-level node and no current item, so collapsing, expanding and clicking
// must each cope with having nothing to work on.
void VoicePagesTest::emptyTreeTableOpensNothing() {
    Program prog([](test::TestProgram& p) {
        // The rows are deleted in the program's own copy of the data before it starts, so the
        // fixture stays as it is for the other tests and the reader finds an empty table when it
        // fills its tree.
        const ContentKeys keys = ContentKeys::load(p.path(QStringLiteral("data")));
        auto db = SqlConnection::openFile(p.path(QStringLiteral("data/GData.dat")), keys.password,
                                          SqlConnection::Mode::ReadWrite);
        db->prepare(QStringLiteral("DELETE FROM Introduction_TV")).step();
    });
    auto* reader = prog.open<DocumentReaderFrame>(QStringLiteral("TVoiceFrame1"));
    QTreeWidget* tree = reader->DocDirectoryTreeView1;
    QCOMPARE(tree->topLevelItemCount(), 0);
    QVERIFY(!tree->currentItem());
    reader->sSpeedButton1->click();
    reader->sSpeedButton3->click();
    // There is no row to aim at, so the click goes to a fixed point of the bare viewport.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(tree->topLevelItemCount(), 0);
    QVERIFY(reader->DBRichView1->toPlainText().isEmpty());
    QVERIFY(prog.p.dialogs.shown.isEmpty());
}

// Supplies main() with the application object that the widgets need. The moc file is included
// below because the test class, with its Q_OBJECT, is declared in this source file and not in a
// header.
QTEST_MAIN(VoicePagesTest)
#include "tst_voicepages.moc"
