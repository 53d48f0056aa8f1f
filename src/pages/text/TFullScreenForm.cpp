// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TFullScreenForm.h"

#include "Accessibility.h"
#include "AppContext.h"
#include "Geometry.h"
#include "PageKit.h"
#include "StudyFrame.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QToolButton>

namespace velaro {

// Presents the current item of the study page on a borderless topmost window and turns keys,
// clicks and double clicks into calls on that page. Each control asks servedSource() for the page
// at the moment of use, so a null answer is an ordinary case and the action is then dropped. After
// a move the page hands its new item back through showItem(), and nothing is kept here beyond the
// label texts. Showing the window leads through showEvent() to FormShow(), which covers the
// screen, takes the focus and reads the page once.
TFullScreenForm::TFullScreenForm(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ctx(context) {
    setObjectName(QStringLiteral("FullScreenForm"));
    setWindowTitle(kApplicationTitle);
    // The window itself takes the keys (key preview): none of its controls keeps the focus.
    setFocusPolicy(Qt::StrongFocus);
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the black of the sheet below would be missing.
    setAttribute(Qt::WA_StyledBackground);
    // The # selectors match object names, so the name set above and the name given to CtrlBlock
    // must change together with this text.
    setStyleSheet(QStringLiteral(
        "#FullScreenForm, #FullScreenForm QFrame, #CtrlBlock { background: black; border: none; }"
        "#FullScreenForm QLabel { color: white; background: transparent; }"
        "#FullScreenForm QToolButton { color: white; background: transparent; border: none; "
        "border-radius: 6px; }"
        "#FullScreenForm QToolButton:hover { background: #1C1C1C; }"
        "#FullScreenForm QToolButton:pressed { background: #333333; }"));

    LessonPanel = named(new QFrame(this), "LessonPanel");
    LessonLabel = named(new QLabel(LessonPanel), "LessonLabel");
    LessonLabel->setFont(pixelFont(QStringLiteral("宋体"), 16));
    LessonLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    LearnPanel = named(new QFrame(this), "LearnPanel");
    LL_DispLabel = named(new QLabel(LearnPanel), "LL_DispLabel");
    LL_DispLabel->setFont(pixelFont(QStringLiteral("MS Reference Sans Serif"), 43));

    ChinesePanel = named(new QFrame(this), "ChinesePanel");
    LL_ChineseLabel = named(new QLabel(ChinesePanel), "LL_ChineseLabel");
    LL_ChineseLabel->setFont(pixelFont(QStringLiteral("宋体"), 37));

    for (QLabel* l : {LL_DispLabel, LL_ChineseLabel}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    CtrlPanel = named(new QFrame(this), "CtrlPanel");
    CtrlBlock = named(new QWidget(CtrlPanel), "CtrlBlock");
    CtrlBlock->setAttribute(Qt::WA_StyledBackground);
    // The block has a fixed size and its children sit at absolute positions inside it, so
    // layoutPanels only has to move the block.
    CtrlBlock->resize(kCtrlBlockWidth, kCtrlBlockHeight);

    sSpeedButton2 = named(new QToolButton(CtrlBlock), "sSpeedButton2");
    sSpeedButton2->setText(QStringLiteral("<"));
    sSpeedButton2->setToolTip(QStringLiteral("上一个（←）"));
    sSpeedButton2->setGeometry(0, 0, kCtrlBlockHeight, kCtrlBlockHeight);
    sSpeedButton3 = named(new QToolButton(CtrlBlock), "sSpeedButton3");
    sSpeedButton3->setText(QStringLiteral(">"));
    sSpeedButton3->setToolTip(QStringLiteral("下一个（→ 或回车）"));
    // The square starts at 280 - 83 = 197 and so ends exactly at the right edge of the block.
    sSpeedButton3->setGeometry(kCtrlBlockWidth - kCtrlBlockHeight, 0, kCtrlBlockHeight,
                               kCtrlBlockHeight);
    for (QToolButton* b : {sSpeedButton2, sSpeedButton3})
        b->setFont(pixelFont(QStringLiteral("Arial"), 73, true));

    const int middle = kCtrlBlockWidth - 2 * kCtrlBlockHeight;
    sSpeedButton1 = named(new QToolButton(CtrlBlock), "sSpeedButton1");
    sSpeedButton1->setIcon(studyIcon(StudyIcon::Play, Qt::white));
    sSpeedButton1->setIconSize(QSize(30, 30));
    sSpeedButton1->setToolTip(QStringLiteral("朗读当前句子（空格）"));
    // The space between the two arrows is 280 - 2 * 83 = 114 wide. The button starts at 83 + (114
    // - 44) / 2 = 118, which puts its centre at 140, the middle of the block.
    sSpeedButton1->setGeometry(kCtrlBlockHeight + (middle - 44) / 2, 6, 44, 44);

    LL_JLabel = named(new QLabel(CtrlBlock), "LL_JLabel");
    LL_JLabel->setFont(pixelFont(QStringLiteral("Arial"), 19));
    LL_JLabel->setAlignment(Qt::AlignCenter);
    // The play button ends at y 50, so the counter from 52 to 80 stays clear of it and inside the
    // 83 high block.
    LL_JLabel->setGeometry(kCtrlBlockHeight, 52, middle, 28);

    // A button with the focus would take Space as a press of itself, and keyPressEvent would not
    // see the key.
    for (QToolButton* b : {sSpeedButton1, sSpeedButton2, sSpeedButton3})
        b->setFocusPolicy(Qt::NoFocus);
    sSpeedButton1->setAccessibleName(QStringLiteral("朗读当前句子"));
    sSpeedButton2->setAccessibleName(QStringLiteral("上一个"));
    sSpeedButton3->setAccessibleName(QStringLiteral("下一个"));
    setAccessibleDescription(
        QStringLiteral("全屏显示：← 上一个，→ 或回车 下一个，Home 第一个，空格 朗读，Esc 返回"));
    connect(sSpeedButton1, &QToolButton::clicked, this, &TFullScreenForm::sSpeedButton1Click);
    connect(sSpeedButton2, &QToolButton::clicked, this, &TFullScreenForm::sSpeedButton2Click);
    connect(sSpeedButton3, &QToolButton::clicked, this, &TFullScreenForm::sSpeedButton3Click);

    // Double clicks and the popup menu on the labels and panels reach the window itself.
    for (QWidget* w : std::initializer_list<QWidget*>{LessonPanel, LessonLabel, LearnPanel,
                                                      LL_DispLabel, ChinesePanel, LL_ChineseLabel,
                                                      CtrlPanel, CtrlBlock, LL_JLabel})
        w->installEventFilter(this);

    if (const QScreen* s = QGuiApplication::primaryScreen()) setGeometry(s->geometry());
    // Qt holds back the resize event of a hidden window until it is shown, so the first layout is
    // done by hand.
    layoutPanels();
}

TFullScreenForm::~TFullScreenForm() = default;

// ---------------------------------------------------------------------------------------------
// Geometry

void TFullScreenForm::coverScreen() {
    // Prefers the screen the main window is on, then the primary one. With no screen at all the
    // old geometry stays.
    const QScreen* s = nullptr;
    if (ctx.windows().host) s = ctx.windows().host->mainWindow()->screen();
    if (!s) s = QGuiApplication::primaryScreen();
    if (s) setGeometry(s->geometry());
}

// Splits the height into a 36 high lesson strip, half of the rest for the text, 85 at the bottom
// for the controls, and what remains for the meaning. For a height of 1080 the text gets 522, the
// meaning starts at 558 with 437, and the controls start at 995.
void TFullScreenForm::layoutPanels() {
    const int w = width();
    const int h = height();
    const int learn = halfRoundedEven(h - kLessonPanelHeight);
    LessonPanel->setGeometry(0, 0, w, kLessonPanelHeight);
    LearnPanel->setGeometry(0, kLessonPanelHeight, w, learn);
    CtrlPanel->setGeometry(0, h - kCtrlPanelHeight, w, kCtrlPanelHeight);
    // In a very low window the remainder turns negative, for instance 100 - 85 - 36 - 32 = -53,
    // and is held at 0.
    ChinesePanel->setGeometry(0, kLessonPanelHeight + learn, w,
                              qMax(0, h - kCtrlPanelHeight - kLessonPanelHeight - learn));

    LessonLabel->setGeometry(0, 0, qMax(0, w - 20), kLessonPanelHeight);
    LL_DispLabel->setGeometry(20, 0, qMax(0, w - 40), LearnPanel->height());
    LL_ChineseLabel->setGeometry(20, 0, qMax(0, w - 40), ChinesePanel->height());
    CtrlBlock->move(halfRoundedEven(w - kCtrlBlockWidth),
                    halfRoundedEven(kCtrlPanelHeight - kCtrlBlockHeight));
}

// The panels have no layout manager, so a change of size reaches them only through this call.
void TFullScreenForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutPanels();
}

// ---------------------------------------------------------------------------------------------
// Showing

void TFullScreenForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

// Runs at each show, so a window that was closed and opened again reads the page afresh. The focus
// is taken here because the keys are handled by the window itself. Without a served page the
// labels keep their earlier text.
void TFullScreenForm::FormShow() {
    coverScreen();
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);

    if (FullScreenSource* source = servedSource()) {
        showLesson(source->fullScreenLesson());
        showItem(*source);
    }
    if (ctx.windows().host) ctx.windows().host->fullScreenMenuFollowAutoPlay();
}

void TFullScreenForm::openFor(FullScreenSource&) {
    // What it shows is read from the served page when it shows (FormShow).
    show();
    // show() does nothing for a window that is already visible, and FormShow does not run then;
    // these calls still bring it to the front.
    raise();
    activateWindow();
}

void TFullScreenForm::showItem(const FullScreenSource& source) {
    setAnnouncedText(LL_DispLabel, source.fullScreenText());
    setAnnouncedText(LL_ChineseLabel, source.fullScreenMeaning());
    LL_JLabel->setText(
        QStringLiteral("%1/%2").arg(source.fullScreenPosition()).arg(source.fullScreenCount()));
}

void TFullScreenForm::showLesson(const QString& lesson) {
    LessonLabel->setText(lesson);
}

// The window is activated first, since a widget gets key events only inside the active window.
void TFullScreenForm::takeFocus() {
    activateWindow();
    setFocus();
}

// ---------------------------------------------------------------------------------------------
// Controls

FullScreenSource* TFullScreenForm::servedSource() const {
    // Asked anew for each action, because the module can change while the window is open. The
    // second test also keeps the line below from following a null StudyPage.
    if (!servedByFullScreen(ctx.CurrentModule) || !ctx.study().StudyPage) return nullptr;
    return ctx.study().StudyPage->fullScreenSource();
}

void TFullScreenForm::sSpeedButton1Click() {
    FullScreenSource* source = servedSource();
    if (!source || source->fullScreenCount() <= 0) return;
    source->fullScreenPlayCurrent();
}

void TFullScreenForm::sSpeedButton2Click() {
    FullScreenSource* source = servedSource();
    if (!source) return;
    // Automatic reading is stopped before a manual step, so that the cycle does not move on from
    // the row the learner chose.
    if (ctx.AutoPlaying) source->fullScreenStop();
    source->fullScreenPrevious();
}

void TFullScreenForm::sSpeedButton3Click() {
    FullScreenSource* source = servedSource();
    if (!source) return;
    if (ctx.AutoPlaying) source->fullScreenStop();
    // On item 12 of 12 the step wraps to the first; on 11 of 12 it goes on to the next. The count
    // test keeps an empty list, where 0 >= 0 would hold, out of the wrap.
    if (source->fullScreenCount() > 0 && source->fullScreenPosition() >= source->fullScreenCount())
        source->fullScreenFirst();  // back to the first item, which plays it
    else
        source->fullScreenNext();
}

void TFullScreenForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Right:
            sSpeedButton3Click();
            break;
        case Qt::Key_Left:
            sSpeedButton2Click();
            break;
        case Qt::Key_Home:
            if (FullScreenSource* source = servedSource()) {
                if (ctx.AutoPlaying) source->fullScreenStop();
                source->fullScreenFirst();
            }
            break;
        case Qt::Key_Space:
            // Space does nothing during automatic reading but still counts as handled. A click on
            // the play button goes to the slot without this test.
            if (!ctx.AutoPlaying) sSpeedButton1Click();
            break;
        case Qt::Key_Escape:
            close();
            break;
        default:
            // The base class ignores the key so that it can travel on; returning here avoids the
            // accept() below, which would undo that.
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void TFullScreenForm::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    close();
}

void TFullScreenForm::popupMenu(const QPoint& globalPos) {
    if (ctx.windows().host) ctx.windows().host->popupFullScreenMenu(globalPos);
}

void TFullScreenForm::contextMenuEvent(QContextMenuEvent* event) {
    popupMenu(event->globalPos());
    event->accept();
}

// Handled events must return true. Otherwise they would pass from a label to its panel, which has
// the same filter, and the menu would open again. The three buttons carry no filter, so two quick
// clicks on an arrow step twice instead of closing the window.
bool TFullScreenForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        close();
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        popupMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velaro
