// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TGameFrame1.h"

#include "AppContext.h"
#include "AudioPlayer.h"
#include "Clock.h"
#include "ContentQueries.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "Geometry.h"
#include "LessonPicker.h"
#include "PageKeys.h"
#include "PageKit.h"
#include "Query.h"
#include "Settings.h"
#include "StudyHost.h"
#include "StudySettingsBar.h"
#include "WorkingTables.h"

#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QSlider>
#include <QVBoxLayout>

namespace velaro {

namespace {

// The rows of a column: six of 14.62 % and a last one of 12.28 % of its height.
constexpr int kRowStretch[7] = {1462, 1462, 1462, 1462, 1462, 1462, 1228};
// Used both as the line width of a column's frame and as its inner margin, so the rows lie inside
// the bevel instead of over it.
constexpr int kBevel = 5;

// Gives a number from 0 to n - 1, so n must be positive. LinkBoard receives it as its source of
// chance when a board is dealt.
int drawRow(int n) {
    return int(QRandomGenerator::global()->bounded(qsizetype(n)));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The line canvas

QList<QLineF> LinkCanvas::lines() const {
    QList<QLineF> result;
    // The row positions come from a callback, so a canvas that has not been given one draws
    // nothing. The lines are worked out anew at each call from the present layout, which is why a
    // resize needs only a repaint.
    if (!rowCentre) return result;
    for (const auto& [i, j] : pairs)
        result << QLineF(0, rowCentre(true, i), width(), rowCentre(false, j));
    return result;
}

void LinkCanvas::paintEvent(QPaintEvent*) {
    if (pairs.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x00, 0x00, 0xFF), penWidth, Qt::SolidLine, Qt::RoundCap));
    for (const QLineF& line : lines()) p.drawLine(line);
}

// ---------------------------------------------------------------------------------------------
// Construction

TGameFrame1::TGameFrame1(AppContext& context, QWidget* parent) : StudyFrame(context, parent) {
    setFrameShape(QFrame::NoFrame);
    resize(designSize());

    // All steps of the game run on the context's clock. Timer1 loads a lesson, Timer2 deals a
    // board, Timer4 counts its time, Timer3 leads to the next board and Timer5 ends the lesson.
    // Except for Timer4, each handler stops its timer first, so one start gives one step; Timer4
    // goes on ticking until something stops it.
    const auto timer = [this](const char* name, int ms, void (TGameFrame1::*slot)()) {
        Timer* t = named(new Timer(ctx.clock(), this), name);
        t->setInterval(ms);
        connect(t, &Timer::timeout, this, slot);
        return t;
    };
    Timer1 = timer("Timer1", 1, &TGameFrame1::Timer1Timer);
    Timer2 = timer("Timer2", 1, &TGameFrame1::Timer2Timer);
    Timer3 = timer("Timer3", 1500, &TGameFrame1::Timer3Timer);
    Timer4 = timer("Timer4", 1000, &TGameFrame1::Timer4Timer);
    Timer5 = timer("Timer5", 1500, &TGameFrame1::Timer5Timer);
    Timer_Hint = timer("Timer_Hint", 2000, &TGameFrame1::Timer_HintTimer);

    ABSQuery_DanCi = named(new Query(ctx.catalog(), this), "ABSQuery_DanCi");
    ABSQuery_Temp = named(new Query(ctx.catalog(), this), "ABSQuery_Temp");
    ABSQuery_Sound = named(new Query(ctx.catalog(), this), "ABSQuery_Sound");
    ABSTable_ICO = named(new Query(ctx.catalog(), this), "ABSTable_ICO");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    buildSettingsBar();
    layout->addWidget(sPanel1);
    // Adds the board through layout(), so the layout must already be installed; coming after the
    // settings bar puts it below.
    buildBoard();

    // From the keyboard: 1 to 7 pick a word, A to G a meaning, as a click on that cell does.
    auto* keys = new PageKeys(this);
    // Both key ranges are consecutive in Qt, so the row can be added to the first key: key 3 gives
    // row 2 and cell 2, key C the same row and cell 9.
    for (int row = 0; row < 7; ++row) {
        keys->bind(Qt::Key_1 + row, [this, row] { LabTextClick(row); });
        keys->bind(Qt::Key_A + row, [this, row] { LabTextClick(7 + row); });
        LabText[size_t(row)]->setToolTip(
            PageKeys::toolTipWithKey(QStringLiteral("第%1个单词").arg(row + 1), Qt::Key_1 + row));
        LabText[size_t(7 + row)]->setToolTip(
            PageKeys::toolTipWithKey(QStringLiteral("第%1个词意").arg(row + 1), Qt::Key_A + row));
    }
}

TGameFrame1::~TGameFrame1() = default;

void TGameFrame1::buildSettingsBar() {
    sPanel1 = named(new QFrame(this), "sPanel1");
    sPanel1->setFixedHeight(80);
    sPanel1->setFrameShape(QFrame::StyledPanel);
    sPanel1->installEventFilter(this);

    sCheckBox1 = makeCheckBox(sPanel1, "sCheckBox1", QStringLiteral("朗读发音"),
                              QStringLiteral("选中单词时朗读它"));
    sCheckBox2 = makeCheckBox(sPanel1, "sCheckBox2", QStringLiteral("声音提示"),
                              QStringLiteral("连对、连错时发出提示音"));
    sCheckBox3 = makeCheckBox(sPanel1, "sCheckBox3", QStringLiteral("图标提示"),
                              QStringLiteral("在单词和词意旁显示相同的图标"));
    sCheckBox4 = makeCheckBox(sPanel1, "sCheckBox4", QStringLiteral("不限时间"),
                              QStringLiteral("本次游戏不再计时"));
    sCheckBox1->setGeometry(12, 10, 100, 26);
    sCheckBox2->setGeometry(120, 10, 100, 26);
    sCheckBox3->setGeometry(12, 44, 100, 26);
    sCheckBox4->setGeometry(120, 44, 100, 26);

    auto* speed = new QLabel(QStringLiteral("朗读速度"), sPanel1);
    speed->setGeometry(240, 6, 90, 24);
    sTrackBar1 = makeSpeedSlider(sPanel1, QSlider::TicksBothSides);
    sTrackBar1->setGeometry(236, 32, 170, 38);

    auto* lessonCaption = new QLabel(QStringLiteral("学习课程:"), sPanel1);
    lessonCaption->setGeometry(426, 10, 82, 24);
    SelLessonLabel = makeLessonLabel(sPanel1, QRect(510, 10, 200, 24), this);
    lessonPicker_ = new LessonPicker(ctx, this, Lesson, SelLessonLabel,
                                     LessonPicker::LessonList::Words, config::Game01.Lesson);
    connect(lessonPicker_, &LessonPicker::lessonChosen, this, &TGameFrame1::lessonPicked);

    auto* timeCaption = new QLabel(QStringLiteral("计    时:"), sPanel1);
    timeCaption->setGeometry(426, 44, 82, 24);
    sGauge1 = named(new QProgressBar(sPanel1), "sGauge1");
    sGauge1->setGeometry(510, 45, 200, 22);
    sGauge1->setFormat(QStringLiteral("%p%"));
    sGauge1->setAlignment(Qt::AlignCenter);
    sGauge1->setToolTip(QStringLiteral("本组单词剩余的时间"));

    // toggled also fires when the program sets a box, as InitializationFrame does; init_BZ keeps
    // the handlers from writing the settings back then.
    connect(sCheckBox1, &QCheckBox::toggled, this, &TGameFrame1::sCheckBox1Click);
    connect(sCheckBox2, &QCheckBox::toggled, this, &TGameFrame1::sCheckBox2Click);
    connect(sCheckBox3, &QCheckBox::toggled, this, &TGameFrame1::sCheckBox3Click);
    connect(sCheckBox4, &QCheckBox::toggled, this, &TGameFrame1::sCheckBox4Click);
}

void TGameFrame1::buildBoard() {
    auto* board = named(new QWidget(this), "sPanel_Board");
    auto* columns = new QHBoxLayout(board);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);

    const auto column = [board](const char* name) {
        auto* panel = named(new QFrame(board), name);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setLineWidth(kBevel);
        auto* rows = new QVBoxLayout(panel);
        rows->setContentsMargins(kBevel, kBevel, kBevel, kBevel);
        rows->setSpacing(0);
        return panel;
    };
    DanCi_sPanel = column("DanCi_sPanel");
    CiYi_sPanel = column("CiYi_sPanel");
    Image1 = named(new LinkCanvas(board), "Image1");
    // Rows and canvas have different parents, so the centre is mapped up to this frame and down
    // again into the canvas. The half pixel puts the line in the middle of the pixel row.
    Image1->rowCentre = [this](bool wordSide, int row) {
        QFrame* panel = rowPanels[size_t(wordSide ? row : row + 7)];
        const QPoint centre = panel->mapTo(this, panel->rect().center());
        return qreal(Image1->mapFrom(this, centre).y()) + 0.5;
    };

    const QFont wordFont = pixelFont(QStringLiteral("Tahoma"), 19);
    const QFont meaningFont = pixelFont(QStringLiteral("宋体"), 16);
    // Cells 0 to 6 are the words and 7 to 13 the meanings, each from top to bottom. The object
    // names count from 1 with two digits, so cell 0 is LabText_01 and cell 13 is LabText_14.
    // DrawLine passes these names to the board, so they are more than labels for a style sheet.
    for (int cell = 0; cell < 14; ++cell) {
        QFrame* parentColumn = cell < 7 ? DanCi_sPanel : CiYi_sPanel;
        auto* row = new QFrame(parentColumn);
        row->setFrameShape(QFrame::StyledPanel);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(4, 0, 4, 0);
        h->setSpacing(4);
        const QByteArray number = QByteArray::number(cell + 1).rightJustified(2, '0');
        Image[size_t(cell)] = named(new QLabel(row), QByteArray("Image_" + number).constData());
        Image[size_t(cell)]->setFixedWidth(42);
        Image[size_t(cell)]->setAlignment(Qt::AlignCenter);
        LabText[size_t(cell)] = named(new QLabel(row), QByteArray("LabText_" + number).constData());
        QLabel* label = LabText[size_t(cell)];
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setFont(cell < 7 ? wordFont : meaningFont);
        // Keeps long meanings from changing the heights of the rows; kRowStretch alone shares out
        // the column.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        label->setCursor(Qt::PointingHandCursor);
        h->addWidget(Image[size_t(cell)]);
        h->addWidget(label, 1);
        label->installEventFilter(this);
        Image[size_t(cell)]->installEventFilter(this);
        rowPanels[size_t(cell)] = row;
        // The remainder gives both columns the same row heights: cell 9 takes the stretch of row
        // 2, as cell 2 does.
        static_cast<QVBoxLayout*>(parentColumn->layout())->addWidget(row, kRowStretch[cell % 7]);
    }
    columns->addWidget(DanCi_sPanel, 38);
    columns->addWidget(Image1, 24);
    columns->addWidget(CiYi_sPanel, 38);
    layout()->addWidget(board);
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(board, 1);
}

bool TGameFrame1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Text and icon of a cell act alike. A left release on any other watched widget falls
        // through to StudyFrame.
        for (int cell = 0; cell < 14; ++cell) {
            if (watched == LabText[size_t(cell)] || watched == Image[size_t(cell)]) {
                LabTextClick(cell);
                return true;
            }
        }
    }
    return StudyFrame::eventFilter(watched, event);
}

void TGameFrame1::resizeEvent(QResizeEvent* event) {
    StudyFrame::resizeEvent(event);
    scaleFonts();
    Image1->update();  // the lines follow the rows
}

void TGameFrame1::scaleFonts() {
    // The board is designed for 804 x 626; on a larger window the texts and lines grow with it.
    const double factor = qMax(1.0, qMin(width() / 804.0, height() / 626.0));
    for (int cell = 0; cell < 14; ++cell) {
        // At 1608 x 1252 the factor is 2, giving 38 pixels for words, 32 for meanings and a pen of
        // 4. The smaller of the two ratios counts, so a window that grows in one direction only
        // keeps the design sizes. The font is set only when its size changes.
        const int px = roundHalfEven((cell < 7 ? 19 : 16) * factor);
        QFont f = LabText[size_t(cell)]->font();
        if (f.pixelSize() != px) {
            f.setPixelSize(px);
            LabText[size_t(cell)]->setFont(f);
        }
    }
    Image1->penWidth = 2 * factor;
}

// ---------------------------------------------------------------------------------------------
// Opening

void TGameFrame1::InitializationFrame() {
    // While this is set, the check box handlers take over the new value but save nothing. It must
    // be cleared before the learner can use the boxes.
    init_BZ = true;
    board.clearLinks();
    pictures_.clear();
    try {
        ABSTable_ICO->setDatabaseName(QStringLiteral("Resource_Data"));
        ABSTable_ICO->clearSql();
        ABSTable_ICO->addSql(QStringLiteral("select * from ICO"));
        ABSTable_ICO->prepare();
        ABSTable_ICO->open();
        // At most seven pictures are taken, and fewer records simply give fewer. A picture that
        // cannot be read is still added as a null image, so the numbers of those after it stay
        // right.
        for (int r = 0; r < qMin(7, ABSTable_ICO->recordCount()); ++r) {
            ABSTable_ICO->setRecNo(r + 1);
            QImage image;
            image.loadFromData(ABSTable_ICO->fieldBlob(QStringLiteral("ICO")), "ICO");
            pictures_ << image;
        }
        ABSTable_ICO->close();
    } catch (const DatabaseError& e) {
        // The game still works without its pictures.
        ctx.dialogs().errorReport(this, e.message());
    }

    SettingsFile& s = ctx.settings();
    lessonPicker_->load();
    Tempo = config::System.Tempo.read(s);
    SpeakForeignlanguage = config::Game01.SpeakForeignlanguage.read(s);
    ICOTS = config::Game01.ICOTS.read(s);
    SoundTS = config::Game01.SoundTS.read(s);
    RandomOrder = config::Game01.RandomOrder.read(s);
    GameTime = config::Game01.GameTime.read(s);
    resetGauge();
    sTrackBar1->setValue(Tempo);
    sCheckBox1->setChecked(SpeakForeignlanguage);
    sCheckBox2->setChecked(SoundTS);
    sCheckBox3->setChecked(ICOTS);
    sCheckBox4->setEnabled(true);
    // sCheckBox3Click returns early during initialisation, so the icons have to be shown or hidden
    // here.
    ICO_Disp_Inti(ICOTS);
    board.ICO_WZ_StrList.clear();
    board.CiYi_WZ_StrList.clear();

    init_BZ = false;
    // The load runs from the event loop, after this method has returned.
    Timer1->start(1);
    if (ctx.study().HintSessionCount < 9) Timer_Hint->start(2000);
}

void TGameFrame1::lessonPicked(const QString& lesson) {
    Q_UNUSED(lesson);
    // A deal or the end of the old lesson still pending would land on the new game.
    for (Timer* t : {Timer2, Timer3, Timer4, Timer5}) t->stop();
    Timer1->start(1);
}

void TGameFrame1::releaseWork() {
    // The timers stop before the queries close, so no pending step can reach a closed table.
    for (Timer* t : {Timer1, Timer2, Timer3, Timer4, Timer5, Timer_Hint}) t->stop();
    ABSQuery_Temp->close();
    ABSQuery_Sound->close();
    ABSQuery_DanCi->close();
}

void TGameFrame1::resetGauge() {
    sGauge1->setRange(0, GameTime);
    sGauge1->setValue(GameTime);
}

// ---------------------------------------------------------------------------------------------
// A new game: the lesson's words into the deck

void TGameFrame1::Timer1Timer() {
    // If newGame throws, it has not reached its start of Timer2, so a failed load is reported and
    // no deal follows from it.
    Timer1->stop();
    try {
        newGame();
    } catch (const DatabaseError& e) {
        ctx.dialogs().errorReport(this, e.message());
    }
}

void TGameFrame1::newGame() {
    sCheckBox2->setEnabled(true);
    sCheckBox3->setEnabled(true);
    sCheckBox4->setEnabled(true);
    // Read again for each game, so a changed time limit applies from the next one on.
    GameTime = config::Game01.GameTime.read(ctx.settings());
    resetGauge();

    Query& source = *ABSQuery_DanCi;
    setLessonQuery(source, QStringLiteral("DanCi"), Lesson, true);
    // The deck in dealing order, and every word's sound for the whole game.
    RecCount = int(
        loadWorkingTables(source, RandomOrder, seededDraw(QRandomGenerator::system()->generate()),
                          {{ABSQuery_Temp,
                            WorkingTable::WordTemp,
                            wordColumns(),
                            {{QStringLiteral("GD_Flag"), QStringLiteral("0")}}},
                           {ABSQuery_Sound,
                            WorkingTable::SoundTemp,
                            {{QStringLiteral("DanCi"), CodePage::Western1252},
                             {QStringLiteral("SoundCode"), std::nullopt}}}},
                          *ctx.catalog().connection(DatabaseCatalog::memoryAlias()), ctx.fieldKey())
            .size());
    Timer2->start(1);
}

// ---------------------------------------------------------------------------------------------
// Dealing a board

QImage TGameFrame1::picture(int record) const {
    // Records count from 1. Zero or a number past the loaded pictures gives a null image, and the
    // cell then shows no icon.
    if (record < 1 || record > pictures_.size()) return QImage();
    return pictures_.at(record - 1);
}

QPixmap TGameFrame1::icon(int record) const {
    return QPixmap::fromImage(picture(record))
        .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void TGameFrame1::LabText_Init() {
    board.clearCells();
    for (int cell = 0; cell < 14; ++cell) {
        LabText[size_t(cell)]->clear();
        setCellStyle(cell, false);
    }
}

void TGameFrame1::ICO_Clear() {
    for (QLabel* image : Image) image->clear();
}

void TGameFrame1::ICO_Disp_Inti(bool BZ) {
    // Only the visibility changes. The pictures are set on every deal, so switching the icons on
    // in the middle of a board shows the right ones at once.
    for (QLabel* image : Image) image->setVisible(BZ);
}

void TGameFrame1::setCellStyle(int cell, bool selected) {
    QLabel* label = LabText[size_t(cell)];
    // Starting from the label's own font keeps the pixel size set by scaleFonts. The bold face is
    // also the record of the selection, which isSelectedStyle reads back.
    QFont f = label->font();
    f.setBold(selected);
    label->setFont(f);
    label->setStyleSheet(selected ? QStringLiteral("color: #0000FF;")
                                  : QStringLiteral("color: #000000;"));
}

bool TGameFrame1::isSelectedStyle(int cell) const {
    return LabText[size_t(cell)]->font().bold();
}

void TGameFrame1::LabText_ClearStyle() {
    // Only cells whose tag is above zero go back to plain; the others keep the style they have.
    for (int cell = 0; cell < 14; ++cell)
        if (board.tag(cell) > 0) setCellStyle(cell, false);
}

void TGameFrame1::CiYi_Set(int CiYi_WZ, const QString& CiYi_Str, int BJ_Tag) {
    // Places count from 1: place 3 is cell 9. Text that is no number arrives here as 0, would give
    // word cell 6, and is turned away by the check below.
    const int cell = 7 + CiYi_WZ - 1;
    if (cell < 7 || cell > 13) return;
    // BJ_Tag is the word's number on the board, also from 1. Past the end of the list, value gives
    // an empty text, hence picture 0 and no icon.
    Image[size_t(cell)]->setPixmap(icon(board.ICO_WZ_StrList.value(BJ_Tag - 1).toInt()));
    LabText[size_t(cell)]->setText(CiYi_Str);
}

void TGameFrame1::clearCanvas() {
    Image1->pairs.clear();
    Image1->update();
}

void TGameFrame1::Timer2Timer() {
    Timer2->stop();
    LabText_Init();
    ICO_Clear();
    // The time of a board does not run while it is only looked at: LabTextClick starts this timer
    // again at the first accepted click.
    Timer4->stop();
    resetGauge();

    // The next seven words of the deck leave it for the board.
    QList<LinkBoard::Word> words;
    // Taken before the loop, since each removal shortens the table. A deck that is not open counts
    // as empty.
    const int left = ABSQuery_Temp->isOpen() ? ABSQuery_Temp->recordCount() : 0;
    for (int k = 1; k <= qMin(7, left); ++k) {
        ABSQuery_Temp->first();
        words.append({ABSQuery_Temp->fieldText(QStringLiteral("DanCi")),
                      ABSQuery_Temp->fieldText(QStringLiteral("CiYi"))});
        // With the record gone, first() finds the next word on the following pass. A lesson of 16
        // words thus gives boards of 7, 7 and 2.
        ABSQuery_Temp->remove();
    }
    board.deal(words, GameTime, &drawRow);
    for (int k = 1; k <= board.CurrRecNum; ++k) {
        Image[size_t(k - 1)]->setPixmap(icon(board.picture(k - 1)));
        LabText[size_t(k - 1)]->setText(board.text(k - 1));
        // Word k stands in cell k - 1, its meaning at the place the board has drawn for it. If the
        // entry for word 1 is 5, its meaning goes to cell 11.
        CiYi_Set(board.CiYi_WZ_StrList.at(k - 1).toInt(), words.at(k - 1).ciYi, k);
    }
    // The pairs of the previous board would otherwise be drawn across the new one.
    clearCanvas();
}

void TGameFrame1::Timer3Timer() {
    // The pause before this step leaves the finished board in view; the deal started here wipes
    // it.
    Timer3->stop();
    Timer2->start(1);
}

// ---------------------------------------------------------------------------------------------
// Linking

void TGameFrame1::LabTextClick(int cell) {
    // Read before click(), which may change it. Only the first accepted click of a board starts
    // the countdown, so later clicks do not restart the running second, and an ignored click
    // starts nothing.
    const bool started = board.Start_BZ;
    const LinkBoard::Click outcome = board.click(cell);
    if (outcome == LinkBoard::Click::Ignored) return;
    if (!started) Timer4->start(1000);
    QLabel* label = LabText[size_t(cell)];
    const bool wordCell = LinkBoard::isWordCell(cell);
    switch (outcome) {
        case LinkBoard::Click::Selected:
            setCellStyle(cell, true);
            if (wordCell && SpeakForeignlanguage) Speak_Word(label->text());
            break;
        case LinkBoard::Click::Right:
            if (wordCell && SpeakForeignlanguage) Speak_Word(label->text());
            setCellStyle(cell, true);
            // DrawLine expects the word's label first. Click_LabText_Name holds the cell picked
            // earlier, so the order depends on which side was clicked last.
            if (wordCell)
                DrawLine(label->objectName(), board.Click_LabText_Name);
            else
                DrawLine(board.Click_LabText_Name, label->objectName());
            if (SoundTS) host().PlayPromptSound(QStringLiteral("OK.wav"));
            break;
        case LinkBoard::Click::Wrong:
            LabText_ClearStyle();
            if (SoundTS) host().PlayPromptSound(QStringLiteral("Fail.wav"));
            break;
        case LinkBoard::Click::Ignored:
            break;
    }
}

void TGameFrame1::DrawLine(const QString& Click_LabText_Name1, const QString& Click_LabText_Name2) {
    // The lines are redrawn before the result is looked at, so the last link of a board is visible
    // too.
    const bool complete = board.link(Click_LabText_Name1, Click_LabText_Name2);
    UpdataDrawLine();
    if (!complete) return;
    // The board is complete: its time stops here (the next board's runs from its first click).
    Timer4->stop();
    // The words of this board left the deck when they were dealt, so an empty deck means that it
    // was the last board of the lesson.
    if (ABSQuery_Temp->recordCount() == 0) {
        Timer5->start(1500);
    } else {
        const QString pass = ctx.folder().path(QStringLiteral("pass.wav"));
        if (QFile::exists(pass)) {
            // The sound plays on the channel for reading, so a word still being read is cut off
            // first. Without the file the game goes on silently.
            ctx.player().stopSound(Player::Reading);
            if (ctx.player().loadSound(Player::Reading, pass))
                ctx.player().playSound(Player::Reading);
        }
        Timer3->start(1500);
    }
}

void TGameFrame1::UpdataDrawLine() {
    // With no links there is nothing to take over, and the canvas keeps its state; clearCanvas is
    // what empties it.
    if (board.LabTextName_StrList.isEmpty()) return;
    Image1->pairs = board.linkedRows();
    Image1->update();
}

QList<QLineF> TGameFrame1::drawnLines() const {
    return Image1->lines();
}

void TGameFrame1::Speak_Word(const QString& Speak_Str) {
    if (!sCheckBox1->isChecked()) return;
    QString code;
    if (ABSQuery_Sound->isOpen()) {
        // The columns are looked up once, before the search through the rows. The text must match
        // exactly, and of equal words the first one gives the sound.
        const int danCi = ABSQuery_Sound->fieldIndex(QStringLiteral("DanCi"));
        const int soundCode = ABSQuery_Sound->fieldIndex(QStringLiteral("SoundCode"));
        for (int r = 0; r < ABSQuery_Sound->recordCount(); ++r) {
            if (ABSQuery_Sound->fieldValue(r, danCi).toString() == Speak_Str) {
                code = ABSQuery_Sound->fieldValue(r, soundCode).toString();
                break;
            }
        }
    }
    // A word without a sound has nothing to play.
    if (code.isEmpty()) return;
    host().PlaySound(code, float(sTrackBar1->value()), false);
}

// ---------------------------------------------------------------------------------------------
// Countdown and the end of the lesson

void TGameFrame1::Timer4Timer() {
    // When another page is being studied the countdown ends quietly, without a message. It does
    // not resume by itself.
    if (ctx.study().StudyPage.data() != this) {
        Timer4->stop();
        return;
    }
    // Without a limit the timer goes on firing, but the board is not ticked, so its remaining time
    // stands still.
    if (sCheckBox4->isChecked()) return;
    if (board.tick()) {
        sGauge1->setValue(board.JS_Time);
        return;
    }
    // Stopped before the sound and the message, so no further tick can arrive while the dialog is
    // open. Afterwards Timer1 loads the whole lesson again, not just the board that ran out of
    // time.
    Timer4->stop();
    host().PlayPromptSound(QStringLiteral("WRONG.wav"));
    ctx.dialogs().message(this, QStringLiteral("提示"),
                          QStringLiteral("到时间了，要加油哦！确定后将会重新开始。"),
                          DialogIcon::Warning, {DialogButton::Ok});
    resetGauge();
    Timer1->start(1);
}

void TGameFrame1::Timer5Timer() {
    Timer5->stop();
    // Clears texts, icons, lines and links, so nothing of the finished lesson can be clicked on.
    // No timer is started here: the next game begins when lessonPicked is called.
    LabText_Init();
    ICO_Clear();
    clearCanvas();
    Timer4->stop();
    resetGauge();
    board.clearLinks();
    host().PlayPromptSound(QStringLiteral("Win.wav"));
    ctx.dialogs().information(this, QStringLiteral("提示"),
                              QStringLiteral("恭喜顺利过关，继续努力哦！") +
                                  QStringLiteral("\r\n\r\n") +
                                  QStringLiteral("请选择单词内容，继续进行游戏。"));
}

// ---------------------------------------------------------------------------------------------
// Options

void TGameFrame1::sCheckBox1Click() {
    // The value is taken over before the test of init_BZ, so it is right during initialisation
    // too; only the saving is skipped.
    SpeakForeignlanguage = sCheckBox1->isChecked();
    if (init_BZ) return;
    config::Game01.SpeakForeignlanguage.write(ctx.settings(), SpeakForeignlanguage);
}

void TGameFrame1::sCheckBox2Click() {
    SoundTS = sCheckBox2->isChecked();
    if (init_BZ) return;
    config::Game01.SoundTS.write(ctx.settings(), SoundTS);
}

void TGameFrame1::sCheckBox3Click() {
    ICOTS = sCheckBox3->isChecked();
    if (init_BZ) return;
    config::Game01.ICOTS.write(ctx.settings(), ICOTS);
    ICO_Disp_Inti(ICOTS);
}

void TGameFrame1::sCheckBox4Click() {
    // Only ticking the box acts. It is then locked, and newGame unlocks it.
    if (!sCheckBox4->isChecked()) return;
    // Without a time limit for the rest of this game: the gauge stands full.
    sCheckBox4->setEnabled(false);
    sGauge1->setValue(GameTime);
}

void TGameFrame1::Timer_HintTimer() {
    Timer_Hint->stop();
    lessonPicker_->showHint();
}

}  // namespace velaro
