// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TPairFrame.h"

#include "Accessibility.h"
#include "AppContext.h"
#include "AudioPlayer.h"
#include "DatabaseCatalog.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "DueReview.h"
#include "FrequencyRecordPanel.h"
#include "PageKeys.h"
#include "PageKit.h"
#include "ReviewDay.h"
#include "ReviewStore.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "SoundCodes.h"
#include "StudyHost.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velaro {

namespace {

// Reads the contrasts, word pairs and voices from the course database, runs training and test
// rounds on them and stores the results. A click builds the items and starts the round object,
// whose signals then drive the page: one shows and plays an item, one colours the answer, one
// stores the score and lists the missed words. The index of the round's contrast links items to
// their words and sound codes, so it must be set before the round starts and stay set while its
// items can still be played. Leaving in mid-round saves the round as text, and the next opening
// offers to resume it.
const QString kVoiceAlias = QStringLiteral("PortugueseVoice");
// Upper limit of stored test results per contrast; the oldest are dropped first.
constexpr int kTestsKept = 12;

// Rounds to a whole percent, so 17 of 20 gives 85%. A total of zero gives an empty text instead of
// a division by zero.
QString percent(int right, int total) {
    return total > 0 ? QStringLiteral("%1%").arg(qRound(100.0 * right / total)) : QString();
}

}  // namespace

QString TPairFrame::reviewItem(const QString& code) {
    return kContrastItemPrefix + code;
}

TPairFrame::TPairFrame(AppContext& context, QWidget* parent) : StudyFrame(context, parent) {
    setFrameShape(QFrame::NoFrame);
    resize(designSize());
    // The frame is the parent and so owns the round. The slots connected here use controls that
    // are built further down, which works because no round starts before the constructor has
    // ended.
    round_ = new PairRound(ctx.clock(), this);
    connect(round_, &PairRound::itemShown, this, &TPairFrame::itemShown);
    connect(round_, &PairRound::itemJudged, this, &TPairFrame::itemJudged);
    connect(round_, &PairRound::finished, this, &TPairFrame::roundFinished);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // Each build step has to run before its controls are put into a layout, because the pointers
    // are null until then.
    buildTop();
    layout->addWidget(sPanel1);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(8);
    buildList();
    auto* left = new QVBoxLayout;
    left->addWidget(ContrastList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(TrainButton);
    buttons->addWidget(TestButton);
    left->addLayout(buttons);
    middle->addLayout(left);

    Stack = named(new QStackedWidget(this), "Stack");
    ContrastInfo = named(new QLabel, "ContrastInfo");
    ContrastInfo->setWordWrap(true);
    ContrastInfo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    ContrastInfo->setTextFormat(Qt::RichText);
    ContrastInfo->setMargin(10);
    ContrastInfo->setFont(pixelFont(QStringLiteral("宋体"), 16));
    ContrastInfo->setAccessibleName(QStringLiteral("辨音说明"));
    ContrastInfo->setStyleSheet(QStringLiteral("background: #FBFCFE;"));
    // The order of the addWidget calls fixes the page numbers used elsewhere: 0 is the contrast's
    // description, 1 the question, 2 the result.
    Stack->addWidget(ContrastInfo);
    auto* question = new QWidget;
    buildQuestion(question);
    Stack->addWidget(question);
    auto* end = new QWidget;
    buildEnd(end);
    Stack->addWidget(end);
    middle->addWidget(Stack, 1);
    layout->addLayout(middle, 1);
    buildBottom();
    layout->addWidget(recordPanel);

    auto* keys = new PageKeys(this);
    // The keys are bound to the buttons themselves, so this has to follow the building of all
    // pages.
    keys->bind(Qt::Key_1, AnswerButton1)
        .bind(Qt::Key_2, AnswerButton2)
        .bind(Qt::Key_Space, ReplayButton)
        .bind(Qt::Key_Right, NextButton)
        .bind(Qt::Key_Q, HearButton1)
        .bind(Qt::Key_W, HearButton2);
    bindRecordKeys(*keys, *recordPanel, [this] { ctx.player().stopSound(Player::Reading); });
}

TPairFrame::~TPairFrame() = default;

// ---------------------------------------------------------------------------------------------
// Opening and closing

void TPairFrame::InitializationFrame() {
    // Setting the slider and the check box below can fire their change handlers. The flag makes
    // those return early, so values just read are not written back to the settings.
    init_BZ = true;
    recordPanel->start();
    sTrackBar1->setValue(config::System.Tempo.read(ctx.settings()));
    sCheckBox2->setChecked(config::Pairs.Mute.read(ctx.settings()));
    loadContrasts();
    fillList();
    Stack->setCurrentIndex(0);
    // Has to be called here, because fillList selects a row with the list's signals blocked and so
    // triggers no display of it.
    showInfo();
    TrainButton->setEnabled(!contrasts_.isEmpty());
    TestButton->setEnabled(!contrasts_.isEmpty());
    init_BZ = false;
    // Comes last: resuming needs the loaded contrasts and the filled list, and it may switch
    // straight to the question page that the steps above would have hidden again.
    offerResume();
}

void TPairFrame::releaseWork() {
    // The round must still be running at this point, since saveUnfinished stores nothing for one
    // that has ended.
    saveUnfinished();
    recordPanel->stopRecorder();
}

void TPairFrame::skinChanged(const Skin&) {
    recordPanel->skinChanged();
}

void TPairFrame::loadContrasts() {
    contrasts_.clear();
    voiceNames_.clear();
    // One try block covers all three queries. If a later one fails, the contrasts already read are
    // dropped as well, so none is shown with only part of its pairs.
    try {
        auto db = ctx.catalog().connection(kVoiceAlias);
        // The order matters: an item's voice number is used directly as an index into this list.
        SqlStatement v = db->prepare(QStringLiteral("SELECT Name FROM PairVoice ORDER BY Voice"));
        while (v.step()) voiceNames_ << v.column(0).toString();
        SqlStatement c = db->prepare(QStringLiteral(
            "SELECT Code, Number, Name, Ipa, Note, Lessons FROM PairContrast ORDER BY Code"));
        while (c.step())
            contrasts_ << Contrast{c.column(0).toString(),
                                   c.column(2).toString(),
                                   c.column(3).toString(),
                                   c.column(4).toString(),
                                   c.column(5).toString(),
                                   c.column(1).toInt(),
                                   {}};
        // Sorting by pair number puts the lowest pair of each contrast first, and showInfo uses
        // that one as the example.
        SqlStatement p = db->prepare(
            QStringLiteral("SELECT Contrast, Pair, Word1, Ipa1, Gloss1, Word2, Ipa2, Gloss2 FROM "
                           "MinimalPair ORDER BY Contrast, Pair"));
        while (p.step()) {
            for (Contrast& k : contrasts_) {
                // Pairs are attached by contrast code. A pair whose code matches no loaded
                // contrast is left out.
                if (k.code != p.column(0).toString()) continue;
                k.pairs << Pair{
                    p.column(1).toInt(),
                    {{p.column(2).toString(), p.column(3).toString(), p.column(4).toString()},
                     {p.column(5).toString(), p.column(6).toString(), p.column(7).toString()}}};
            }
        }
    } catch (const DatabaseError& e) {
        // A course without the training: the page says so and stays usable.
        contrasts_.clear();
        Q_UNUSED(e);
    }
    // A contrast without pairs or a course without voices cannot be trained.
    contrasts_.removeIf([](const Contrast& c) { return c.pairs.isEmpty(); });
    if (voiceNames_.isEmpty()) contrasts_.clear();
}

void TPairFrame::fillList() {
    // Read before the list is cleared, as the current item is gone afterwards. With nothing
    // selected, listRow gives -1 and the maximum turns it into row 0, so the first filling selects
    // the first contrast.
    const int keep = std::max(listRow(), 0);
    // Refilling is no choice of the learner's: the shown page stays.
    const QSignalBlocker quiet(ContrastList);
    ContrastList->clear();
    const qint64 now = ctx.wallClock();
    const ReviewCards& cards = ctx.reviews().cards();
    for (const Contrast& c : contrasts_) {
        const QString acc = config::Pairs.Accuracy.read(ctx.settings(), c.code);
        const QStringList f = acc.split(QLatin1Char('/'));
        // The setting holds the last training round as right/total, for example 17/20, shown as
        // 85%. Text that does not split into two parts, such as the empty one of a contrast not
        // yet trained, shows a dash.
        const QString shown =
            f.size() == 2 ? percent(f[0].toInt(), f[1].toInt()) : QStringLiteral("—");
        // The key must use the same lesson 0 and item name that roundFinished records, otherwise
        // the card is not found and the contrast stays marked as new.
        const Card* card = cards.find(WordKey{0, reviewItem(c.code)});
        const qint64 today = cards.scheduler().day().dayOf(now);
        // Days are compared, not times, so a card due today counts as due from the start of the
        // scheduler's day, and overdue cards count too.
        const bool isDue = card && card->dueDay <= today;
        const QString due =
            !card   ? QStringLiteral("新")
            : isDue ? QStringLiteral("待复习")
                    : ReviewDay::dateOfDay(card->dueDay).toString(QStringLiteral("M月d日"));
        auto* item = new QTreeWidgetItem({c.name, shown, due});
        item->setToolTip(0, c.ipa);
        if (isDue) item->setForeground(2, QColor(0xC0, 0x30, 0x20));
        ContrastList->addTopLevelItem(item);
    }
    // An empty list must be skipped, because its upper bound would be -1 and std::clamp requires
    // the upper bound not to lie below the lower one. Otherwise the clamp keeps the old row valid
    // if the list has become shorter.
    if (ContrastList->topLevelItemCount() > 0)
        ContrastList->setCurrentItem(
            ContrastList->topLevelItem(std::clamp(keep, 0, ContrastList->topLevelItemCount() - 1)));
    if (contrasts_.isEmpty()) ContrastInfo->setText(QStringLiteral("这套课程没有辨音练习的内容。"));
}

int TPairFrame::listRow() const {
    return ContrastList->currentItem()
               ? ContrastList->indexOfTopLevelItem(ContrastList->currentItem())
               : -1;
}

// The result points into contrasts_, so it must not be kept across loadContrasts. Null means that
// no row is chosen.
const TPairFrame::Contrast* TPairFrame::currentContrast() const {
    // While a round runs the list is locked on its contrast; otherwise the list's choice counts
    // (a finished round's contrast is still the one chosen there).
    if (round_->isRunning() && roundContrast_ >= 0) return &contrasts_[roundContrast_];
    const int i = listRow();
    return i >= 0 && i < contrasts_.size() ? &contrasts_[i] : nullptr;
}

void TPairFrame::showInfo() {
    const int i = listRow();
    // Leaving early keeps the text that fillList set for a course without contrasts.
    if (i < 0 || i >= contrasts_.size()) return;
    const Contrast& c = contrasts_[i];
    QStringList tests;
    // Results are stored as time:right entries joined by commas, with the time in seconds since
    // the epoch. Entries that do not have exactly two parts are skipped.
    for (const QString& t : config::Pairs.Tests.read(ctx.settings(), c.code)
                                .split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList f = t.split(QLatin1Char(':'));
        if (f.size() != 2) continue;
        tests << QStringLiteral("%1　%2/20")
                     .arg(QDateTime::fromSecsSinceEpoch(f[0].toLongLong())
                              .toString(QStringLiteral("yyyy-MM-dd")),
                          f[1]);
    }
    QString html = QStringLiteral(
                       "<h2 style='color:#1F3F7F'>%1　<span style='font-family:"
                       "\"Charis SIL\"'>%2</span></h2>")
                       .arg(c.name.toHtmlEscaped(), c.ipa.toHtmlEscaped());
    // Each line of the note becomes its own paragraph, because rich text would otherwise run the
    // lines together. Course text is escaped so that characters such as < are shown and not read
    // as markup.
    for (const QString& line : c.note.split(QLatin1Char('\n')))
        html += QStringLiteral("<p>%1</p>").arg(line.toHtmlEscaped());
    html += QStringLiteral("<p><b>课文中的词：</b>%1</p>").arg(c.lessons.toHtmlEscaped());
    // The example is put together first and escaped as a whole, then placed inside the markup.
    // Index 0 is valid because loadContrasts removes contrasts without pairs.
    html += QStringLiteral("<p><b>例词：</b><span style='font-family:\"Charis SIL\"'>%1</span></p>")
                .arg(QStringLiteral("%1 [%2] / %3 [%4]")
                         .arg(c.pairs[0].word[0].word, c.pairs[0].word[0].ipa,
                              c.pairs[0].word[1].word, c.pairs[0].word[1].ipa)
                         .toHtmlEscaped());
    html += QStringLiteral("<p><b>测试成绩：</b>%1</p>")
                .arg(tests.isEmpty()
                         ? QStringLiteral("还没有测试过。先测一次，练习之后再测，就能看出进步。")
                         : tests.join(QStringLiteral("<br>")));
    ContrastInfo->setText(html);
    Stack->setCurrentIndex(0);
}

// ---------------------------------------------------------------------------------------------
// Rounds

void TPairFrame::TrainButtonClick() {
    const Contrast* c = currentContrast();
    if (!c || round_->isRunning()) return;
    startRound(PairRound::Kind::Training,
               PairRound::trainingSet(c->number, int(c->pairs.size()), voiceCount(), [](int bound) {
                   // The round takes its random numbers through this function, so the random
                   // source is chosen here. bounded(bound) returns 0 to bound-1, the range
                   // trainingSet asks for.
                   return QRandomGenerator::global()->bounded(bound);
               }));
}

void TPairFrame::TestButtonClick() {
    const Contrast* c = currentContrast();
    if (!c || round_->isRunning()) return;
    startRound(PairRound::Kind::Test,
               PairRound::testSet(c->number, int(c->pairs.size()), voiceCount()));
}

// Shared by new and resumed rounds. The caller must make sure that a contrast is chosen, since the
// pointer is used here without a null check.
void TPairFrame::startRound(PairRound::Kind kind, const QList<PairItem>& items,
                            const QList<int>& answers) {
    const Contrast* c = currentContrast();
    // Subtracting the start of the list turns the pointer into an index. It is stored before
    // start() because itemShown and soundCodeOf look up the contrast through it.
    roundContrast_ = int(c - contrasts_.constData());
    lockList(true);
    Stack->setCurrentIndex(1);
    round_->start(kind, items, answers);
}

const TPairFrame::Pair* TPairFrame::roundPair(const PairItem& item) const {
    // Compares the pair number from the database with the item's number and does not use the
    // position in the list. Needs a valid roundContrast_.
    for (const Pair& p : contrasts_[roundContrast_].pairs)
        if (p.row == item.pair) return &p;
    return nullptr;
}

// Locking the list keeps the selected row on the round's contrast, so the list and roundContrast_
// agree when the round ends.
void TPairFrame::lockList(bool locked) {
    ContrastList->setEnabled(!locked);
    TrainButton->setEnabled(!locked);
    TestButton->setEnabled(!locked);
}

QString TPairFrame::wordText(const Word& w) const {
    return QStringLiteral("%1\n[%2]\n%3").arg(w.word, w.ipa, w.gloss);
}

QString TPairFrame::soundCodeOf(const PairItem& item, int side) const {
    // Without a round's contrast there is no number to build a code from, so the result is an
    // empty string.
    if (roundContrast_ < 0) return {};
    return pairSoundCode(contrasts_[roundContrast_].number, item.pair, side, item.voice);
}

void TPairFrame::itemShown(int index) {
    const Contrast& c = contrasts_[roundContrast_];
    const PairItem item = round_->items()[index];
    const Pair* pair = roundPair(item);
    if (!pair) return;
    const bool test = round_->kind() == PairRound::Kind::Test;
    CounterLabel->setText(QStringLiteral("%1%2　第 %3 / %4 题　%5")
                              .arg(test ? QStringLiteral("测试 · ") : QString(), c.name)
                              .arg(index + 1)
                              .arg(round_->items().size())
                              .arg(voiceNames_.value(item.voice)));
    AnswerButton1->setText(QStringLiteral("1\n") + wordText(pair->word[0]));
    AnswerButton2->setText(QStringLiteral("2\n") + wordText(pair->word[1]));
    AnswerButton1->setAccessibleName(QStringLiteral("词一 %1").arg(pair->word[0].word));
    AnswerButton2->setAccessibleName(QStringLiteral("词二 %1").arg(pair->word[1].word));
    // Undoes what itemJudged did to the previous item: it disabled both buttons and, in training,
    // coloured them.
    for (QPushButton* b : {AnswerButton1, AnswerButton2}) {
        b->setEnabled(true);
        b->setStyleSheet(QString());
    }
    FeedbackLabel->clear();
    HearButton1->setVisible(false);
    HearButton2->setVisible(false);
    NextButton->setVisible(false);
    // A recording made for the previous item would be compared with the wrong word.
    recordPanel->discardRecording();
    // Only this automatic playing obeys the mute box. Replays that the learner asks for pass false
    // and are heard even when muted.
    play(item, item.side, true);
}

void TPairFrame::itemJudged(int index, bool right) {
    // One answer per item: both buttons stay off until itemShown enables them for the next one.
    AnswerButton1->setEnabled(false);
    AnswerButton2->setEnabled(false);
    // A test stops here, before any colouring, so the learner is told only that the answer was
    // taken and not whether it was right.
    if (round_->kind() == PairRound::Kind::Test) {
        setAnnouncedText(FeedbackLabel, QStringLiteral("已作答"));
        return;
    }
    const PairItem item = round_->items()[index];
    const Pair* pair = roundPair(item);
    const QString heard = pair ? pair->word[item.side].word : QString();
    (item.side == 0 ? AnswerButton1 : AnswerButton2)
        ->setStyleSheet(QStringLiteral("background: #D8F0D0; color: #1A5A1A;"));
    // With two words, a wrong answer means that the other button was chosen. If word 2 was played
    // and word 1 chosen, button 2 turns green and button 1 red.
    if (!right)
        (item.side == 0 ? AnswerButton2 : AnswerButton1)
            ->setStyleSheet(QStringLiteral("background: #F6D4D0; color: #8A1A10;"));
    FeedbackLabel->setStyleSheet(right ? QStringLiteral("color: #1A7A1A;")
                                       : QStringLiteral("color: #B02010;"));
    setAnnouncedText(FeedbackLabel,
                     right ? QStringLiteral("✔ 正确！")
                           : QStringLiteral("✘ 听错了，刚才是 %1（第 %2 个词）。两个词都听一听：")
                                 .arg(heard)
                                 .arg(item.side + 1));
    // After a wrong answer the learner compares both words and moves on by hand. After a right one
    // the buttons stay hidden, because the round goes on by itself.
    HearButton1->setVisible(!right);
    HearButton2->setVisible(!right);
    NextButton->setVisible(!right);
}

void TPairFrame::roundFinished() {
    const Contrast& c = contrasts_[roundContrast_];
    const int right = round_->rightCount();
    const int total = int(round_->items().size());
    SettingsFile& s = ctx.settings();
    const qint64 now = ctx.wallClock();
    if (round_->kind() == PairRound::Kind::Test) {
        QStringList tests =
            config::Pairs.Tests.read(s, c.code).split(QLatin1Char(','), Qt::SkipEmptyParts);
        // The new result goes to the end and the oldest is removed from the front, so with 12
        // stored the thirteenth pushes out the first. The entry format must match what showInfo
        // splits.
        tests << QStringLiteral("%1:%2").arg(now).arg(right);
        while (tests.size() > kTestsKept) tests.removeFirst();
        config::Pairs.Tests.write(s, c.code, tests.join(QLatin1Char(',')));
    } else {
        // Only training reaches this branch, so a test changes neither the accuracy in the list
        // nor the review date. Each round overwrites the accuracy of the one before.
        config::Pairs.Accuracy.write(s, c.code, QStringLiteral("%1/%2").arg(right).arg(total));
        ReviewRecord record;
        record.word = reviewItem(c.code);
        record.lesson = 0;
        record.reviewedAt = now;
        record.grade = PairRound::gradeFor(right, total);
        record.source = QStringLiteral("pairs");
        ctx.reviews().record(record);
    }
    // Makes sure that a round played to its end is not offered for resuming.
    config::Pairs.Unfinished.write(s, QString());

    const QString verdict = round_->kind() == PairRound::Kind::Test ? QStringLiteral("测试成绩")
                                                                    : QStringLiteral("本轮得分");
    setAnnouncedText(ScoreLabel,
                     QStringLiteral("%1：%2 / %3（%4）%5")
                         .arg(verdict)
                         .arg(right)
                         .arg(total)
                         .arg(percent(right, total))
                         .arg(round_->missed().isEmpty()
                                  ? QStringLiteral("　全部听对了！")
                                  : QStringLiteral("\n听错的词（点击词一、词二对比着听）：")));
    MissedList->clear();
    // The missed indexes refer to the round's item list, which is still read here after the round
    // has ended. The triangle marks the word that was played, in the first or second column
    // according to its side.
    for (int i : round_->missed()) {
        const PairItem item = round_->items()[i];
        if (const Pair* pair = roundPair(item)) {
            const Pair& p = *pair;
            auto* row =
                new QTreeWidgetItem({QStringLiteral("%1%2 [%3] %4")
                                         .arg(item.side == 0 ? QStringLiteral("▶ ") : QString(),
                                              p.word[0].word, p.word[0].ipa, p.word[0].gloss),
                                     QStringLiteral("%1%2 [%3] %4")
                                         .arg(item.side == 1 ? QStringLiteral("▶ ") : QString(),
                                              p.word[1].word, p.word[1].ipa, p.word[1].gloss),
                                     voiceNames_.value(item.voice)});
            // The row keeps the item's index, because its position in this list differs from that
            // in the round. MissedListClick uses it to find the pair and voice again.
            row->setData(0, Qt::UserRole, i);
            for (int column = 0; column < 2; ++column)
                row->setToolTip(column, QStringLiteral("%1 [%2] %3（▶ 是出题时播放的词）")
                                            .arg(p.word[column].word, p.word[column].ipa,
                                                 p.word[column].gloss));
            MissedList->addTopLevelItem(row);
        }
    }
    MissedList->setVisible(!round_->missed().isEmpty());
    Stack->setCurrentIndex(2);
    lockList(false);
    // Shows the new accuracy and due date. The list's signals are blocked during the refill, so
    // the result page stays in front. roundContrast_ also stays set, because the missed words need
    // it to be played.
    fillList();
}

void TPairFrame::answerClick(int side) {
    round_->answer(side);
}

void TPairFrame::ReplayButtonClick() {
    // The optional is empty when there is no current item, so it is tested before use. The replay
    // repeats the word that was asked.
    if (const auto item = round_->current(); item && round_->isRunning())
        play(*item, item->side, false);
}

void TPairFrame::hearClick(int side) {
    // Plays the chosen word in the voice of the current item, so the two words differ in the sound
    // and not in the speaker.
    if (const auto item = round_->current(); item && round_->isRunning()) play(*item, side, false);
}

void TPairFrame::NextButtonClick() {
    round_->next();
}

void TPairFrame::QuitButtonClick() {
    if (!round_->isRunning()) return;
    // An abandoned round is neither graded nor saved. Ending it first also means that a later
    // releaseWork finds no running round to store.
    round_->abandon();
    ctx.player().stopSound(Player::Reading);
    lockList(false);
    roundContrast_ = -1;
    // Rebuilds the description from the selected row, which is still the round's contrast because
    // the list was locked.
    showInfo();
}

void TPairFrame::AgainButtonClick() {
    // The contrast is taken anew from the list's selection. The new round is a training round even
    // if the one just finished was a test.
    roundContrast_ = -1;
    TrainButtonClick();
}

void TPairFrame::BackButtonClick() {
    roundContrast_ = -1;
    showInfo();
}

void TPairFrame::MissedListClick(int column) {
    QTreeWidgetItem* row = MissedList->currentItem();
    // Columns 0 and 1 hold the two words, so the column number serves as the side to play. Column
    // 2 holds the voice name and plays nothing.
    if (!row || column > 1) return;
    const int index = row->data(0, Qt::UserRole).toInt();
    // The index is checked against the current round's items before it is used, as the row itself
    // stores only a number.
    if (index < 0 || index >= round_->items().size()) return;
    play(round_->items()[index], column, false);
}

void TPairFrame::play(const PairItem& item, int side, bool allowMute) {
    // Works on a copy, so playing the other word of a pair does not change which word the item
    // asks about.
    PairItem said = item;
    said.side = side;
    // The slider is read at each call, so a new tempo applies from the next sound on.
    host().PlaySound(soundCodeOf(said, side), float(sTrackBar1->value()),
                     allowMute && sCheckBox2->isChecked());
}

void TPairFrame::sTrackBar1Change() {
    // Ignores the change that InitializationFrame causes when it loads the stored tempo.
    if (init_BZ) return;
    config::System.Tempo.write(ctx.settings(), sTrackBar1->value());
}

void TPairFrame::sCheckBox2Click() {
    if (init_BZ) return;
    config::Pairs.Mute.write(ctx.settings(), sCheckBox2->isChecked());
}

// ---------------------------------------------------------------------------------------------
// An unfinished round

void TPairFrame::saveUnfinished() {
    // A round without any answer is not worth offering again, and one that was finished or
    // abandoned is no longer running.
    if (!round_->isRunning() || roundContrast_ < 0 || round_->answeredCount() == 0) return;
    // Stored as the contrast's code, a bar and the round's own text. The code is used and not the
    // list index, because the index can change with the course content.
    config::Pairs.Unfinished.write(
        ctx.settings(), contrasts_[roundContrast_].code + QLatin1Char('|') + round_->saved());
}

void TPairFrame::offerResume() {
    const QString saved = config::Pairs.Unfinished.read(ctx.settings());
    if (saved.isEmpty()) return;
    // Cleared before anything is checked, so a refused or unusable round is offered only once. If
    // it is resumed and left again, saveUnfinished writes it anew.
    config::Pairs.Unfinished.write(ctx.settings(), QString());
    const QString code = saved.section(QLatin1Char('|'), 0, 0);
    PairRound::Kind kind;
    QList<PairItem> items;
    QList<int> answers;
    int index = -1;
    for (int i = 0; i < contrasts_.size(); ++i)
        if (contrasts_[i].code == code) index = i;
    // The second section call takes everything after the first bar, so further bars inside the
    // round's text are kept. An unknown contrast code ends the attempt before the text is parsed.
    if (index < 0 ||
        !PairRound::restore(saved.section(QLatin1Char('|'), 1), &kind, &items, &answers))
        return;
    // Items of a pair or voice the installed course no longer has make the round unusable.
    for (const PairItem& item : items)
        if (item.pair > contrasts_[index].pairs.size() || item.voice >= voiceCount()) return;
    // Unanswered items are marked -1. A round with 20 items and 7 answers leaves 13, the number
    // shown in the question; with none left there is nothing to resume.
    const int left = int(std::count(answers.cbegin(), answers.cend(), -1));
    if (left == 0) return;
    if (!ctx.dialogs().question(
            this, QStringLiteral("提示"),
            QStringLiteral("上次“%1”的%2还有 %3 题未做完，是否要继续做完吗？")
                .arg(contrasts_[index].name, kind == PairRound::Kind::Test ? QStringLiteral("测试")
                                                                           : QStringLiteral("练习"))
                .arg(left)))
        return;
    // The row must be selected first, because startRound takes its contrast from the list while no
    // round is running. Without this the saved items would be played with the words of another
    // contrast.
    ContrastList->setCurrentItem(ContrastList->topLevelItem(index));
    startRound(kind, items, answers);
}

}  // namespace velaro
