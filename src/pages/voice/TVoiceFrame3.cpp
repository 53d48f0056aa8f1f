// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TVoiceFrame3.h"

#include "AppContext.h"
#include "AudioPlayer.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "Fonts.h"
#include "PageKeys.h"
#include "PageKit.h"
#include "Query.h"
#include "VoiceSound.h"
#include "WaveformRecordPanel.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace velaro {

namespace {

using V = TVoiceFrame3::Variant;

// Shows a grid of letters and letter groups and plays the pronunciations of the one clicked. A
// fixed table holds each button's row, number, caption and variants, a variant being a symbol and
// a database code. A grid click writes the variants onto the seven pronunciation buttons of the
// middle row and plays the first one through SpeakVoice. SpeakVoice uses the code to fetch the
// symbol, guide text and sound, and then lists the sample words. ABSQuery2 stays open after that,
// because a click on a word finds its sound by row position in the same result. Replay runs
// SpeakVoice again with the code in LetterStrFull.
struct GridButton {
    int row;  // grid row 0..9 (row 5 is the pronunciation row)
    int number;
    const char16_t* caption;
    QList<V> variants;
};

// The table is built on the first call, and later calls return the same list. Entries of one row
// take their columns in the order written here, not by number: in row 6, button 50 stands before
// button 49. The same order decides how the arrow keys move.
const QList<GridButton>& gridTable() {
    static const QList<GridButton> table = {
        {0, 1, u"a", {{u"a", "YB_01"}, {u"ɑ", "YB_04"}}},
        {0,
         2,
         u"e",
         {{u"ɛ", "YB_17"}, {u"e", "YB_18"}, {u"ə", "YB_19"}, {u"i", "YB_20"}, {u"ej", "YB_21"}}},
        {0, 3, u"i", {{u"i", "YB_33"}}},
        {0, 4, u"o", {{u"o", "YB_42"}, {u"u", "YB_43"}}},
        {0, 5, u"u", {{u"u", "YB_60"}}},
        {1, 9, u"ᾶ", {{u"ᾶ", "YB_02"}}},
        {1, 10, u"ẽ", {{u"ẽ", "YB_22"}}},
        {1, 11, u"ĩ", {{u"ĩ", "YB_03"}}},
        {1, 12, u"õ", {{u"õ", "YB_45"}}},
        {1, 13, u"ũ", {{u"ũ", "YB_61"}}},
        {2, 17, u"aj", {{u"aj", "YB_06"}}},
        {2, 18, u"aw", {{u"aw", "YB_08"}}},
        {2, 19, u"ɑj", {{u"ɑj", "YB_23"}}},
        {2, 20, u"ew", {{u"ew", "YB_25"}}},
        {2, 21, u"ɛj", {{u"ɛj", "YB_24"}}},
        {2, 22, u"oj", {{u"oj", "YB_47"}}},
        {2, 23, u"ɔj", {{u"ɔj", "YB_48"}}},
        {3, 25, u"ɛw", {{u"ɛw", "YB_26"}}},
        {3, 26, u"iw", {{u"iw", "YB_34"}}},
        {3, 27, u"uj", {{u"uj", "YB_63"}}},
        {4, 33, u"ãw", {{u"ãw", "YB_07"}}},
        {4, 34, u"ãj", {{u"ãj", "YB_05"}}},
        {4, 35, u"õj", {{u"õj", "YB_46"}}},
        {4, 36, u"ũj", {{u"ũj", "YB_62"}}},
        {6, 47, u"b", {{u"b", "YB_09"}, {u"β", "YB_10"}}},
        {6, 50, u"c", {{u"k", "YB_11"}, {u"s", "YB_12"}}},
        {6, 49, u"d", {{u"d", "YB_15"}, {u"δ", "YB_16"}}},
        {6, 52, u"f", {{u"f", "YB_27"}}},
        {6, 53, u"g", {{u"g", "YB_28"}, {u"ʒ", "YB_29"}}},
        {6, 54, u"h", {{u"h", "YB_32"}}},
        {6, 55, u"j", {{u"ʒ", "YB_35"}}},
        {7, 59, u"l", {{u"l", "YB_36"}, {u"ł", "YB_37"}}},
        {7, 58, u"m", {{u"m", "YB_39"}}},
        {7, 57, u"n", {{u"n", "YB_40"}}},
        {7, 60, u"p", {{u"p", "YB_50"}}},
        {7, 61, u"r", {{u"r", "YB_53"}, {u"rr", "YB_54"}}},
        {7, 62, u"s", {{u"s", "YB_55"}, {u"ʃ", "YB_56"}, {u"z", "YB_57"}, {u"ʒ", "YB_58"}}},
        {7, 63, u"t", {{u"t", "YB_59"}}},
        {8, 67, u"v", {{u"v", "YB_64"}}},
        {8, 66, u"x", {{u"ʃ", "YB_65"}, {u"ks", "YB_66"}, {u"s", "YB_67"}, {u"z", "YB_68"}}},
        {8, 65, u"z", {{u"z", "YB_69"}, {u"ʃ", "YB_70"}}},
        {9, 56, u"ch", {{u"ʃ", "YB_14"}}},
        {9, 16, u"lh", {{u"λ", "YB_38"}}},
        {9, 8, u"gu", {{u"g", "YB_30"}, {u"gw", "YB_31"}}},
        {9, 24, u"qu", {{u"k", "YB_51"}, {u"kw", "YB_52"}}},
        {9, 32, u"nh", {{u"ɲ", "YB_41"}}},
    };
    return table;
}

constexpr int kColumns = 7;
// Buttons are 58 by 48, so the steps leave gaps of one pixel across and two down. The seventh
// column ends at 136 + 6 * 59 + 58 = 548 and the tenth row at 8 + 9 * 50 + 48 = 506, both inside
// the panel's minimum size of 555 by 513.
constexpr int kButtonX = 136;
constexpr int kButtonStep = 59;
constexpr int kRowTop = 8;
constexpr int kRowStep = 50;

const QString kVoiceAlias = QStringLiteral("PortugueseVoice");
// Names of the dynamic properties that tie a button to its data. A property read under another
// name than it was written with gives an empty string, not an error.
const char* const kCodeProperty = "velaroCode";
const char* const kSymbolProperty = "velaroSymbol";

}  // namespace

// Matches by object name, so the name format must be the one buildGrid uses. sSpeedButton50, the
// letter c, gives k with YB_11 and s with YB_12; a blank button or an unknown name gives an empty
// list.
QList<TVoiceFrame3::Variant> TVoiceFrame3::variantsOf(const QString& gridButtonName) {
    for (const GridButton& g : gridTable())
        if (gridButtonName == QStringLiteral("sSpeedButton%1").arg(g.number)) return g.variants;
    return {};
}

// Gives an empty string for a button that has no code, such as a pronunciation button before the
// first grid click.
QString TVoiceFrame3::codeOf(const QPushButton* button) {
    return button->property(kCodeProperty).toString();
}

// Sets up two queries because the word list has to stay readable while the other query serves the
// symbol record. The panels are built before they are added to the layouts, and bindKeys runs last
// because it collects the finished buttons.
TVoiceFrame3::TVoiceFrame3(AppContext& context, QWidget* parent) : StudyFrame(context, parent) {
    listenToEngine(*this, ctx.player(), ctx.recorder());
    setFrameShape(QFrame::NoFrame);
    resize(designSize());
    ABSQuery1 = named(new Query(ctx.catalog(), this), "ABSQuery1");
    ABSQuery1->setDatabaseName(kVoiceAlias);
    ABSQuery2 = named(new Query(ctx.catalog(), this), "ABSQuery2");
    ABSQuery2->setDatabaseName(kVoiceAlias);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* upper = new QHBoxLayout;
    upper->setSpacing(6);
    buildGrid();
    buildSide();
    upper->addWidget(sPanel1, 1);
    auto* side = new QVBoxLayout;
    side->setSpacing(6);
    // The guide text and the word list share the height 3 to 2.
    side->addWidget(RichView1, 3);
    side->addWidget(sListView1, 2);
    upper->addLayout(side);
    layout->addLayout(upper, 1);
    buildRecordPanel();
    layout->addWidget(recordPanel);
    bindKeys();
}

TVoiceFrame3::~TVoiceFrame3() = default;

void TVoiceFrame3::bindKeys() {
    // ←/→ walk the captioned grid buttons in the grid's order from the one last clicked, Home
    // goes to the first; 1 to 7 play the pronunciation buttons.
    QList<QPushButton*> letters;
    // Blank places are left out; they are disabled, so a click sent to one would do nothing and
    // the arrow keys would get stuck there.
    for (QPushButton* b : gridButtons)
        if (!b->text().isEmpty()) letters << b;
    // Position in letters of the button last clicked, -1 before the first. The handlers run long
    // after this method has returned, so they share the number through the pointer; a captured
    // reference to a local would dangle.
    auto current = std::make_shared<int>(-1);
    // A second connection beside the one to gridButtonClick. It also sees the clicks made by the
    // keys, so mouse and keyboard continue from the same place.
    for (int i = 0; i < letters.size(); ++i)
        connect(letters[i], &QPushButton::clicked, this, [current, i] { *current = i; });
    // Indexes beyond the ends are clamped: Left on the first button asks for -1, gets 0 and plays
    // that button again.
    const auto go = [letters, current](int index) {
        if (letters.isEmpty()) return;
        letters[std::clamp(index, 0, int(letters.size()) - 1)]->click();
    };
    auto* keys = new PageKeys(this);
    // Before the first click both arrows lead to the first button: Left tests for the negative
    // index, and Right gets there by -1 + 1 = 0.
    keys->bind(Qt::Key_Space, sBitBtn1)
        .bind(Qt::Key_Left, [go, current] { go(*current < 0 ? 0 : *current - 1); })
        .bind(Qt::Key_Right, [go, current] { go(*current + 1); })
        .bind(Qt::Key_Home, [go] { go(0); });
    // The digit key codes are consecutive, so Qt::Key_1 + i runs from 1 to 7 along the seven
    // buttons. A key whose button has no pronunciation at the moment does nothing, as
    // pronunciationButtonClick checks the text.
    for (int i = 0; i < SPB.size(); ++i) keys->bind(Qt::Key_1 + i, SPB[i]);
    bindRecordKeys(*keys, *recordPanel, [this] { ctx.player().stopSound(Player::Pronunciation); });
}

// Works in three passes with fixed coordinates: the captioned buttons from the table, blank
// buttons for the places left, then the pronunciation row. The second pass relies on the columns
// and numbers recorded by the first.
void TVoiceFrame3::buildGrid() {
    sPanel1 = named(new QFrame(this), "sPanel1");
    sPanel1->setFrameShape(QFrame::StyledPanel);
    sPanel1->setMinimumSize(555, 513);

    const QFont labelFont = pixelFont(QStringLiteral("宋体"), 16);
    const auto label = [&](const QString& text, QRect geometry, bool bold = false) {
        auto* l = new QLabel(text, sPanel1);
        l->setFont(pixelFont(QStringLiteral("宋体"), 16, bold));
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(geometry);
        return l;
    };
    // Area of a row caption that may span several rows. rowRect(6, 3), the consonants, starts at 8
    // + 6 * 50 = 308 and is 3 * 50 - 2 = 148 high.
    const auto rowRect = [](int row, int rows) {
        return QRect(36, kRowTop + row * kRowStep, 96, rows * kRowStep - 2);
    };
    label(QStringLiteral("口 元 音"), rowRect(0, 1));
    label(QStringLiteral("鼻 元 音"), rowRect(1, 1));
    label(QStringLiteral("口二重元音"), rowRect(2, 2));
    label(QStringLiteral("鼻二重元音"), rowRect(4, 1));
    label(QStringLiteral("发     音"), rowRect(5, 1), true)
        ->setStyleSheet(QStringLiteral("color: #0000C0;"));
    label(QStringLiteral("辅    音"), rowRect(6, 3));
    label(QStringLiteral("字母组合"), rowRect(9, 1));
    label(QStringLiteral("元\n\n音"), QRect(6, kRowTop, 26, 5 * kRowStep - 2), true);
    label(QStringLiteral("辅\n\n音"), QRect(6, kRowTop + 6 * kRowStep, 26, 4 * kRowStep - 2), true);

    const QFont phonetic = pixelFont(QStringLiteral("ZtTahoma"), 24);
    // Sets font, focus policy and position together, so a caller that needs another focus policy
    // has to set it afterwards.
    const auto place = [&](QPushButton* b, int row, int column) {
        b->setFont(phonetic);
        // Tab reaches the buttons (Space plays the focused one); a click leaves the focus alone.
        b->setFocusPolicy(Qt::TabFocus);
        b->setGeometry(kButtonX + column * kButtonStep, kRowTop + row * kRowStep, 58, 48);
    };

    QSet<int> used;
    // Next free column of each of the ten rows.
    QList<int> columnsUsed(10, 0);
    for (const GridButton& g : gridTable()) {
        auto* b = new QPushButton(phoneticDisplayText(QString::fromUtf16(g.caption)), sPanel1);
        b->setObjectName(QStringLiteral("sSpeedButton%1").arg(g.number));
        // Keeps the caption as it stands in the table, since the text shown has gone through
        // phoneticDisplayText.
        b->setProperty(kSymbolProperty, QString::fromUtf16(g.caption));
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(QStringLiteral("显示并朗读这个字母的发音（← → 换字母，Home 回到第一个）"));
        place(b, g.row, columnsUsed[g.row]++);
        used << g.number;
        gridButtons << b;
        connect(b, &QPushButton::clicked, this, [this, b] { gridButtonClick(b); });
    }
    // The remaining places hold buttons without caption or action.
    int number = 1;
    // Fills up the rows to seven columns, taking the lowest number not yet used so that object
    // names stay unique. Row 0 has five letters and gets 6 and 7; row 1 then gets 14 and 15,
    // because 8 to 13 are taken.
    for (int row = 0; row < 10; ++row) {
        // Row 5 belongs to the pronunciation buttons made below.
        if (row == 5) continue;
        while (columnsUsed[row] < kColumns) {
            while (used.contains(number)) ++number;
            auto* b = new QPushButton(sPanel1);
            b->setObjectName(QStringLiteral("sSpeedButton%1").arg(number));
            b->setEnabled(false);
            b->setAccessibleName(QStringLiteral("空位"));
            place(b, row, columnsUsed[row]++);
            // Must follow place, which has just set TabFocus.
            b->setFocusPolicy(Qt::NoFocus);
            used << number;
            gridButtons << b;
        }
    }
    for (int i = 0; i < 7; ++i) {
        auto* b = new QPushButton(sPanel1);
        // The number is padded to two digits, giving SPB_01 to SPB_07.
        b->setObjectName(QStringLiteral("SPB_%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        place(b, 5, i);
        b->setStyleSheet(QStringLiteral("color: blue;"));
        b->setCursor(Qt::PointingHandCursor);
        // The button has no text until a letter is chosen, so a screen reader needs a name of its
        // own.
        b->setAccessibleName(QStringLiteral("发音 %1").arg(i + 1));
        b->setAccessibleDescription(
            QStringLiteral("朗读这个字母的第 %1 种发音（快捷键：%1）").arg(i + 1));
        SPB << b;
        connect(b, &QPushButton::clicked, this, [this, b] { pronunciationButtonClick(b); });
    }
}

void TVoiceFrame3::buildSide() {
    RichView1 = named(new QTextBrowser(this), "RichView1");
    RichView1->setFixedWidth(233);
    RichView1->setReadOnly(true);
    // A click on a link must not load another document in place of the guide text.
    RichView1->setOpenLinks(false);
    RichView1->document()->setDefaultFont(pixelFont(QStringLiteral("Arial"), 14));
    RichView1->setToolTip(QStringLiteral("发音要领"));

    // A report list: one column "词例" of fixed width under its header, grid lines, whole rows.
    sListView1 = named(new QTreeWidget(this), "sListView1");
    sListView1->setFixedWidth(233);
    sListView1->setFont(pixelFont(QStringLiteral("MS Reference Sans Serif"), 19));
    sListView1->setColumnCount(1);
    sListView1->setHeaderLabels({QStringLiteral("词例")});
    sListView1->header()->setFont(pixelFont(QStringLiteral("宋体"), 16));
    // The single column is also the last one; with stretching on, it would ignore the fixed 200
    // pixels.
    sListView1->header()->setStretchLastSection(false);
    sListView1->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    sListView1->header()->resizeSection(0, 200);
    sListView1->header()->setSectionsClickable(false);
    sListView1->setRootIsDecorated(false);
    sListView1->setIndentation(0);
    // Lets the view take one row's height for the whole list, which holds as long as the items
    // have the same font and a single line.
    sListView1->setUniformRowHeights(true);
    sListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    sListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    sListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sListView1->setStyleSheet(QStringLiteral(
        "QTreeWidget::item { border-bottom: 1px solid #d0d0d0; border-right: 1px solid #d0d0d0; "
        "padding: 2px; }"));
    sListView1->setToolTip(QStringLiteral("点击单词朗读"));
    // The handler takes no arguments and reads the clicked row back from the list.
    connect(sListView1, &QTreeWidget::itemClicked, this, &TVoiceFrame3::sListView1Click);
}

void TVoiceFrame3::buildRecordPanel() {
    recordPanel = named(new WaveformRecordPanel({"sBitBtn2", "sBitBtn3"}, ctx.recorder(),
                                                ctx.player(), ctx.dialogs(), ctx.skin(), this),
                        "recordPanel");
    recordPanel->setFixedHeight(99);
    recordPanel->setStripSize(QSize(298, 40));

    // Shows the symbol of the record SpeakVoice read last.
    Disp_sPanel = named(new QLabel(recordPanel), "Disp_sPanel");
    Disp_sPanel->setFixedSize(96, 79);
    Disp_sPanel->setFrameShape(QFrame::StyledPanel);
    Disp_sPanel->setAlignment(Qt::AlignCenter);
    Disp_sPanel->setFont(pixelFont(QStringLiteral("ZtTahoma"), 37));
    Disp_sPanel->setStyleSheet(QStringLiteral("background: white; color: #1F3F7F;"));
    recordPanel->insertLeading(Disp_sPanel);

    sBitBtn1 = makePageButton(recordPanel, "sBitBtn1", QStringLiteral("朗 读"), StudyIcon::Play,
                              QStringLiteral("再听一遍这个音"), QSize(84, 28));
    recordPanel->insertButton(sBitBtn1);
    // Both buttons are owned by the panel and merely referred to here.
    sBitBtn2 = recordPanel->recordButton();
    sBitBtn3 = recordPanel->listenButton();
    connect(sBitBtn1, &QPushButton::clicked, this, &TVoiceFrame3::sBitBtn1Click);
}

// Searches the grid buttons, blank ones included; the pronunciation buttons are kept in SPB and
// are not found here.
QPushButton* TVoiceFrame3::gridButton(const QString& name) const {
    for (QPushButton* b : gridButtons)
        if (b->objectName() == name) return b;
    return nullptr;
}

void TVoiceFrame3::InitializationFrame() {
    LetterStrFull.clear();
    recordPanel->start();
}

void TVoiceFrame3::releaseWork() {
    ABSQuery1->close();
    // Once this is closed, words still standing in the list no longer play: sListView1Click finds
    // the query closed and returns.
    ABSQuery2->close();
    recordPanel->stopRecorder();
}

void TVoiceFrame3::skinChanged(const Skin&) {
    recordPanel->skinChanged();
}

// ---------------------------------------------------------------------------------------------
// Grid and pronunciation buttons

void TVoiceFrame3::gridButtonClick(QPushButton* button) {
    // Empties the seven buttons first, because the next letter may have fewer pronunciations.
    // Going from e with five to i with one would otherwise leave four old ones in place, still
    // playable.
    for (QPushButton* b : SPB) {
        b->setText(QString());
        b->setToolTip(QString());
        b->setProperty(kCodeProperty, QString());
        b->setProperty(kSymbolProperty, QString());
    }
    const QList<Variant> variants = variantsOf(button->objectName());
    // Bounded by both lists, so variants beyond the seventh would be dropped rather than written
    // past the end.
    for (int i = 0; i < variants.size() && i < SPB.size(); ++i) {
        const QString symbol = QString::fromUtf16(variants[i].symbol);
        const QString shown = phoneticDisplayText(symbol);
        SPB[i]->setText(shown);
        SPB[i]->setProperty(kSymbolProperty, symbol);
        SPB[i]->setProperty(kCodeProperty, QString::fromLatin1(variants[i].code));
        SPB[i]->setToolTip(
            PageKeys::toolTipWithKey(QStringLiteral("朗读 [%1]").arg(shown), Qt::Key_1 + i));
    }
    // An empty first button means the letter has no variants, and then nothing is played.
    if (!SPB[0]->text().isEmpty()) SpeakVoice(codeOf(SPB[0]), true);
}

void TVoiceFrame3::pronunciationButtonClick(QPushButton* button) {
    // The text tells whether the button is in use; the keys 1 to 7 arrive here for unused buttons
    // too.
    if (button->text().isEmpty()) return;
    SpeakVoice(codeOf(button), true);
}

// ---------------------------------------------------------------------------------------------
// Playing

void TVoiceFrame3::SpeakVoice(const QString& LetterStr, bool BZ) {
    Q_UNUSED(BZ);
    beginModelSound(LetterStr);

    QByteArray formula;
    QByteArray sound;
    try {
        ABSQuery1->close();
        ABSQuery1->clearSql();
        ABSQuery1->addSql(QStringLiteral("select *"));
        ABSQuery1->addSql(QStringLiteral("From Phonetic"));
        ABSQuery1->addSql(QStringLiteral("Where SelectName=:dept1"));
        ABSQuery1->setParam(QStringLiteral("dept1"), LetterStr);
        ABSQuery1->open();
        // Without a record the model is emptied, so recordings are not compared with an earlier
        // sound. The symbol, guide text and word list keep what they showed before.
        if (ABSQuery1->isEmpty()) {
            recordPanel->setModelSound({});
            return;
        }
        Disp_sPanel->setText(phoneticDisplayText(ABSQuery1->fieldText(QStringLiteral("Phonetic"))));
        // Both fields are copied into locals, so the steps after the try block do not depend on
        // the query.
        formula = ABSQuery1->fieldBlob(QStringLiteral("Formula"));
        sound = ABSQuery1->fieldBlob(QStringLiteral("Sound"));
    } catch (const DatabaseError& e) {
        recordPanel->setModelSound({});
        ctx.dialogs().errorReport(this, e.message());
        return;
    }
    // What the learner's recordings are scored against from now on.
    recordPanel->setModelSound(sound);

    QString formulaPath;
    // A failed write ends the call here: the model is already the new sound, but it is not played
    // and the word list is not refilled.
    if (!writeTempFile(ctx, QStringLiteral("Formula.dat"), formula, &formulaPath)) {
        ctx.dialogs().errorReport(this,
                                  QStringLiteral("无法写入临时文件 Temp/Formula.dat，"
                                                 "发音要领不能显示。请检查磁盘空间和文件夹权限。"));
        return;
    }
    // Cleared before the file is opened, so a file that cannot be read leaves the view empty
    // instead of showing the guide of another sound.
    RichView1->clear();
    QFile file(formulaPath);
    if (file.open(QIODevice::ReadOnly))
        RichView1->setHtml(phoneticDisplayText(QString::fromUtf8(file.readAll())));
    // Starts the new text at its top, wherever the reader had scrolled in the last one.
    RichView1->verticalScrollBar()->setValue(0);

    // The word list below is filled whether or not the sound could be played.
    if (playStoredSound(ctx, QStringLiteral("Sound.wav"), sound)) recordPanel->startModelAnalysis();

    // Emptied ahead of the query, so that an error leaves no words of the previous sound.
    sListView1->clear();
    try {
        ABSQuery2->close();
        ABSQuery2->clearSql();
        ABSQuery2->addSql(QStringLiteral("select *"));
        ABSQuery2->addSql(QStringLiteral("From WordSample"));
        ABSQuery2->addSql(QStringLiteral("Where SelectName=:dept1"));
        ABSQuery2->setParam(QStringLiteral("dept1"), LetterStr);
        ABSQuery2->open();
        // Adds one item per record in the query's order, without skipping. sListView1Click depends
        // on that, so sorting or filtering the list would make words play the wrong sound. The
        // query is left open for the same reason.
        for (ABSQuery2->first(); !ABSQuery2->eof(); ABSQuery2->next())
            sListView1->addTopLevelItem(new QTreeWidgetItem(
                {phoneticDisplayText(ABSQuery2->fieldText(QStringLiteral("Word")))}));
    } catch (const DatabaseError& e) {
        ctx.dialogs().errorReport(this, e.message());
    }
}

void TVoiceFrame3::sListView1Click() {
    // The row number doubles as the distance of the word's record from the first one; it is -1
    // when there is no current item.
    const int position = sListView1->indexOfTopLevelItem(sListView1->currentItem());
    // An item can be current without being selected, so both are checked.
    if (position < 0 || sListView1->selectedItems().isEmpty()) return;
    // Silences the previous sound before the lookup, so it ends even if one of the returns below
    // is taken.
    ctx.player().stopSound(Player::Pronunciation);
    ctx.player().closeSound(Player::Pronunciation);
    QByteArray blob;
    try {
        if (!ABSQuery2->isOpen()) return;
        ABSQuery2->first();
        // moveBy returns how many records it really moved. For the third word it must be 2; a
        // smaller number means the result is shorter than the list, and nothing is played rather
        // than another word.
        if (ABSQuery2->moveBy(position) != position) return;
        blob = ABSQuery2->fieldBlob(QStringLiteral("Sound"));
    } catch (const DatabaseError& e) {
        ctx.dialogs().errorReport(this, e.message());
        return;
    }
    // The word is played without becoming the model, so recordings are still compared with the
    // letter's sound.
    playStoredSound(ctx, QStringLiteral("Word.MP3"), blob);
}

void TVoiceFrame3::sBitBtn1Click() {
    if (LetterStrFull.isEmpty()) return;
    // Repeats the whole lookup, so the guide text and the word list are rebuilt as well.
    // LetterStrFull goes in by reference and is needed until the word query, so nothing on the way
    // may empty it.
    SpeakVoice(LetterStrFull, true);
    recordPanel->DrawWaveform(true);
}

void TVoiceFrame3::sBitBtn2Click() {
    recordPanel->recordClick();
}

}  // namespace velaro
