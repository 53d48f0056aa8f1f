// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TVoiceFrame2.h"

#include "AppContext.h"
#include "AudioPlayer.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "PageKeys.h"
#include "PageKit.h"
#include "Query.h"
#include "VoiceSound.h"
#include "WaveformRecordPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace velaro {

namespace {

// Shows the 26 letters as a grid of buttons and plays the stored sound of the one chosen. A fixed
// table gives the place and button numbers of each letter, and buildGrid turns it into widgets.
// The three buttons of a letter, the arrow keys and Home all end in a click on the capital button,
// which calls SpeakVoice. That method reads the sound from the database in the chosen voice, gives
// it to the record panel as the model, and then plays it. LetterStrFull ties the parts together:
// replay and the arrow keys start from it, and entering the page or clicking a voice button
// empties it.
struct LetterRow {
    int group;                 // 0..2
    int row;                   // 0..9
    int capital, small, name;  // sSpeedButton numbers
    const char16_t* nameCaption;
};

// Grid order: group, row; the capital and small captions follow from the letter.
constexpr LetterRow kLetters[] = {
    {0, 0, 1, 2, 3, u"á"},          {0, 1, 7, 8, 9, u"bê"},         {0, 2, 13, 14, 15, u"cê"},
    {0, 3, 19, 20, 21, u"dê"},      {0, 4, 25, 26, 27, u"é"},       {0, 5, 31, 32, 33, u"efe"},
    {0, 6, 37, 38, 39, u"gê,ghê"},  {0, 7, 43, 44, 45, u"agá"},     {0, 8, 49, 50, 51, u"i"},
    {0, 9, 55, 56, 57, u"jota"},    {1, 0, 61, 62, 63, u"capa,cá"}, {1, 1, 67, 68, 69, u"ele"},
    {1, 2, 73, 74, 75, u"eme"},     {1, 3, 79, 80, 81, u"ene"},     {1, 4, 82, 83, 84, u"ó"},
    {1, 5, 4, 5, 6, u"pê"},         {1, 6, 10, 11, 12, u"quê"},     {1, 7, 16, 17, 18, u"erre"},
    {1, 8, 22, 23, 24, u"esse"},    {1, 9, 28, 29, 30, u"tê"},      {2, 0, 34, 35, 36, u"u"},
    {2, 1, 40, 41, 42, u"vê"},      {2, 2, 46, 47, 48, u"dáblio"},  {2, 3, 52, 53, 54, u"xis"},
    {2, 4, 58, 59, 60, u"ípsilon"}, {2, 5, 64, 65, 66, u"zê"},
};
// Rows 7 to 10 of the third group: buttons without caption or action.
constexpr int kEmptyButtons[] = {70, 71, 72, 76, 77, 78, 85, 86, 87, 88, 89, 90};

// Left edge of each group. A group is 239 pixels wide (the name column starts at 124 and is 115
// wide), so the last one ends at 544 + 239 = 783, inside the panel's minimum width of 788.
constexpr int kGroupX[] = {9, 278, 544};
constexpr int kRowTop = 35;
// One less than the button height of 48, so neighbouring rows share a border line. The tenth row
// starts at 35 + 9 * 47 = 458 and ends at 506, within the minimum height of 513.
constexpr int kRowStep = 47;

const QString kVoiceAlias = QStringLiteral("PortugueseVoice");

}  // namespace

// The two build methods must run before the addWidget calls, which need the panels they create.
// bindKeys comes last because it uses sBitBtn1 and recordPanel.
TVoiceFrame2::TVoiceFrame2(AppContext& context, QWidget* parent) : StudyFrame(context, parent) {
    listenToEngine(*this, ctx.player(), ctx.recorder());
    setFrameShape(QFrame::NoFrame);
    resize(designSize());
    ABSQuery1 = named(new Query(ctx.catalog(), this), "ABSQuery1");
    ABSQuery1->setDatabaseName(kVoiceAlias);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    buildGrid();
    buildRecordPanel();
    layout->addWidget(sPanel1, 1);
    layout->addWidget(recordPanel);
    bindKeys();
}

void TVoiceFrame2::bindKeys() {
    // ←/→ walk the alphabet from the letter last played (from A when none), as a click on the
    // letter's capital button would.
    const auto step = [this](int delta) {
        // Index of the letter in the table, for example D gives 3. Text that is not exactly one
        // character gives -1. This works because the capital buttons pass uppercase letters and
        // the table is in alphabetical order.
        const int at = LetterStrFull.size() == 1 ? LetterStrFull.at(0).unicode() - u'A' : -1;
        // The ends do not wrap: Right on Z gives 26, clamped to 25, and plays Z again. With no
        // letter yet, both arrows choose A.
        const int to = at < 0 ? 0 : std::clamp(at + delta, 0, int(std::size(kLetters)) - 1);
        // The button number is not the letter's position and has to come from the table: P is
        // entry 15, but its capital button is sSpeedButton4.
        if (QPushButton* b =
                letterButton(QStringLiteral("sSpeedButton%1").arg(kLetters[to].capital)))
            b->click();
    };
    auto* keys = new PageKeys(this);
    keys->bind(Qt::Key_Space, sBitBtn1)
        .bind(Qt::Key_Left, [step] { step(-1); })
        .bind(Qt::Key_Right, [step] { step(1); })
        .bind(Qt::Key_Home, [this] {
            if (QPushButton* b =
                    letterButton(QStringLiteral("sSpeedButton%1").arg(kLetters[0].capital)))
                b->click();
        });
    bindRecordKeys(*keys, *recordPanel, [this] { ctx.player().stopSound(Player::Pronunciation); });
}

TVoiceFrame2::~TVoiceFrame2() = default;

// Places the widgets by fixed coordinates, without a layout, so the minimum size of the panel has
// to cover the last column and row.
void TVoiceFrame2::buildGrid() {
    sPanel1 = named(new QFrame(this), "sPanel1");
    sPanel1->setFrameShape(QFrame::StyledPanel);
    sPanel1->setMinimumSize(788, 513);

    const QFont headerFont = pixelFont(QStringLiteral("宋体"), 16, true);
    for (int g = 0; g < 3; ++g) {
        const int x = kGroupX[g];
        const auto header = [&](const QString& text, int dx, int w) {
            auto* l = new QLabel(text, sPanel1);
            l->setFont(headerFont);
            l->setAlignment(Qt::AlignCenter);
            l->setGeometry(x + dx, 6, w, 24);
        };
        header(QStringLiteral("大 写"), 0, 60);
        header(QStringLiteral("小 写"), 62, 60);
        header(QStringLiteral("字 音"), 124, 115);
    }

    const QFont captionFont = pixelFont(QStringLiteral("MS Reference Sans Serif"), 21);
    // Makes one grid button and adds it to letterButtons, where letterButton looks it up. An empty
    // caption marks a spare place, which gets no focus and a spoken name in place of the missing
    // text.
    const auto button = [&](int number, const QString& caption, QRect geometry) {
        auto* b = new QPushButton(caption, sPanel1);
        b->setObjectName(QStringLiteral("sSpeedButton%1").arg(number));
        b->setFont(captionFont);
        b->setStyleSheet(QStringLiteral("color: black;"));
        // Tab reaches the letters (Space plays the focused one); a click leaves the focus alone.
        b->setFocusPolicy(caption.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
        if (caption.isEmpty()) b->setAccessibleName(QStringLiteral("空位"));
        b->setGeometry(geometry);
        letterButtons << b;
        return b;
    };
    for (const LetterRow& r : kLetters) {
        const int x = kGroupX[r.group];
        const int y = kRowTop + r.row * kRowStep;
        // The letter comes from the entry's position in the table, so r must stay a reference into
        // kLetters and the entries must stay in order from A to Z. Entry 15 gives P.
        const QString capital = QString(QChar(char16_t(u'A' + (&r - kLetters))));
        QPushButton* cap = button(r.capital, capital, QRect(x, y, 60, 48));
        QPushButton* small = button(r.small, capital.toLower(), QRect(x + 62, y, 60, 48));
        QPushButton* name =
            button(r.name, QString::fromUtf16(r.nameCaption), QRect(x + 124, y, 115, 48));
        const QString tip =
            QStringLiteral("点击朗读字母 %1（← → 换字母，Home 回到 A）").arg(capital);
        for (QPushButton* b : {cap, small, name}) {
            b->setToolTip(tip);
            b->setCursor(Qt::PointingHandCursor);
        }
        // Every button of a row plays the letter of the row's capital button.
        connect(cap, &QPushButton::clicked, this, [this, cap] { SpeakVoice(cap->text()); });
        // click() does nothing on a disabled button, so disabling the capital button would also
        // silence the other two of its row.
        connect(small, &QPushButton::clicked, cap, &QPushButton::click);
        connect(name, &QPushButton::clicked, cap, &QPushButton::click);
    }
    int place = 0;
    // The twelve numbers fill four rows. Place 7, button 86, lands in row 6 + 7 / 3 = 8 and column
    // 1, at x = 544 + 62 = 606 and y = 35 + 8 * 47 = 411.
    for (int number : kEmptyButtons) {
        // Three places a row, rows 7 to 10 of the third group.
        const int row = 6 + place / 3;
        const int column = place % 3;
        const int x = kGroupX[2] + (column == 0 ? 0 : column == 1 ? 62 : 124);
        button(number, QString(), QRect(x, kRowTop + row * kRowStep, column == 2 ? 115 : 60, 48))
            ->setEnabled(false);
        ++place;
    }
}

void TVoiceFrame2::buildRecordPanel() {
    recordPanel = named(new WaveformRecordPanel({"sBitBtn2", "sBitBtn3"}, ctx.recorder(),
                                                ctx.player(), ctx.dialogs(), ctx.skin(), this),
                        "recordPanel");
    recordPanel->setFixedHeight(99);
    recordPanel->setStripSize(QSize(316, 40));

    auto* voices = new QWidget(recordPanel);
    auto* column = new QVBoxLayout(voices);
    column->setContentsMargins(0, 0, 0, 0);
    // The shared parent makes the two radio buttons exclusive; under different parents both could
    // be checked at once.
    sRadioButton1 = named(new QRadioButton(QStringLiteral("女声发音"), voices), "sRadioButton1");
    sRadioButton2 = named(new QRadioButton(QStringLiteral("男声发音"), voices), "sRadioButton2");
    sRadioButton1->setToolTip(QStringLiteral("用女声朗读字母"));
    sRadioButton2->setToolTip(QStringLiteral("用男声朗读字母"));
    sRadioButton1->setChecked(true);
    column->addStretch(1);
    column->addWidget(sRadioButton1);
    column->addWidget(sRadioButton2);
    column->addStretch(1);
    recordPanel->insertLeading(voices);

    sBitBtn1 = makePageButton(recordPanel, "sBitBtn1", QStringLiteral("朗 读"), StudyIcon::Play,
                              QStringLiteral("再听一遍刚才的字母"), QSize(84, 28));
    recordPanel->insertButton(sBitBtn1);
    // The record and listen buttons belong to the panel; these members are just pointers to them,
    // so the panel has to exist first.
    sBitBtn2 = recordPanel->recordButton();
    sBitBtn3 = recordPanel->listenButton();

    connect(sBitBtn1, &QPushButton::clicked, this, &TVoiceFrame2::sBitBtn1Click);
    // clicked does not fire for setChecked, so checking the female voice in code leaves the
    // current letter alone. It does fire when the button already checked is clicked again.
    connect(sRadioButton1, &QRadioButton::clicked, this, &TVoiceFrame2::sRadioButton1Click);
    connect(sRadioButton2, &QRadioButton::clicked, this, &TVoiceFrame2::sRadioButton2Click);
}

// With the letter emptied, replay does nothing and the arrow keys begin at A until a letter is
// played.
void TVoiceFrame2::InitializationFrame() {
    LetterStrFull.clear();
    recordPanel->start();
}

void TVoiceFrame2::releaseWork() {
    ABSQuery1->close();
    // Leaving the page while recording must not leave the capture running.
    recordPanel->stopRecorder();
}

void TVoiceFrame2::skinChanged(const Skin&) {
    recordPanel->skinChanged();
}

// The table and kEmptyButtons together use the numbers 1 to 90 once each, so a name matches at
// most one button.
QPushButton* TVoiceFrame2::letterButton(const QString& name) const {
    for (QPushButton* b : letterButtons)
        if (b->objectName() == name) return b;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Playing

void TVoiceFrame2::SpeakVoice(const QString& LetterStr) {
    beginModelSound(LetterStr);

    QByteArray blob;
    try {
        // The query object is reused and its text is built up line by line, so the old result and
        // the old text have to go first.
        ABSQuery1->close();
        ABSQuery1->clearSql();
        ABSQuery1->addSql(QStringLiteral("select *"));
        ABSQuery1->addSql(QStringLiteral("From PortugueseLetter"));
        ABSQuery1->addSql(QStringLiteral("Where Letter=:dept1"));
        // Uppercase here lets callers pass either case: b and B look up the same record.
        ABSQuery1->setParam(QStringLiteral("dept1"), LetterStr.toUpper());
        ABSQuery1->open();
        if (!ABSQuery1->isEmpty())
            blob = ABSQuery1->fieldBlob(sRadioButton2->isChecked() ? QStringLiteral("Sound_m")
                                                                   : QStringLiteral("Sound_f"));
    } catch (const DatabaseError& e) {
        // Without this, recordings made after a failed read would be compared with the previous
        // letter.
        recordPanel->setModelSound({});
        ctx.dialogs().errorReport(this, e.message());
        return;
    }
    // What the learner's recordings are scored against from now on.
    recordPanel->setModelSound(blob);
    // Covers both a letter without a record and an empty sound field. The test comes after
    // setModelSound, so the previous letter's model has been replaced even when there is nothing
    // to play.
    if (blob.isEmpty()) return;
    // The analysis starts only when playback did.
    if (playStoredSound(ctx, QStringLiteral("Sound.wav"), blob)) recordPanel->startModelAnalysis();
}

void TVoiceFrame2::sBitBtn1Click() {
    // LetterStrFull itself is passed on by reference, so nothing that SpeakVoice calls may empty
    // it before the query parameter has been set.
    if (LetterStrFull.isEmpty()) return;
    SpeakVoice(LetterStrFull);
    recordPanel->DrawWaveform(true);
}

void TVoiceFrame2::sBitBtn2Click() {
    recordPanel->recordClick();
}

void TVoiceFrame2::sBitBtn3Click() {
    recordPanel->listenClick();
}

// Forgets the letter, so the new voice is heard from the next letter chosen and replay does
// nothing until then.
void TVoiceFrame2::sRadioButton1Click() {
    LetterStrFull.clear();
}

void TVoiceFrame2::sRadioButton2Click() {
    // Empties both strips, since the waveforms there belong to what was played and recorded before
    // the click.
    recordPanel->clearStrip(true);
    recordPanel->clearStrip(false);
    LetterStrFull.clear();
}

}  // namespace velaro
