#include "TFullScreenForm.h"

#include "AppContext.h"
#include "Geometry.h"
#include "Query.h"
#include "StudyFrame.h"
#include "TMainForm.h"
#include "TextIcons.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QToolButton>

namespace velaro {

namespace {

QFont pixelFont(const QString& family, int px, bool bold = false) {
    QFont f(family);
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

TFullScreenForm::TFullScreenForm(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ctx(context) {
    setObjectName(QStringLiteral("FullScreenForm"));
    setWindowTitle(kApplicationTitle);
    // The window itself takes the keys (key preview): none of its controls keeps the focus.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_StyledBackground);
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
    CtrlBlock->resize(kCtrlBlockWidth, kCtrlBlockHeight);

    sSpeedButton2 = named(new QToolButton(CtrlBlock), "sSpeedButton2");
    sSpeedButton2->setText(QStringLiteral("<"));
    sSpeedButton2->setToolTip(QStringLiteral("上一个（←）"));
    sSpeedButton2->setGeometry(0, 0, kCtrlBlockHeight, kCtrlBlockHeight);
    sSpeedButton3 = named(new QToolButton(CtrlBlock), "sSpeedButton3");
    sSpeedButton3->setText(QStringLiteral(">"));
    sSpeedButton3->setToolTip(QStringLiteral("下一个（→ 或回车）"));
    sSpeedButton3->setGeometry(kCtrlBlockWidth - kCtrlBlockHeight, 0, kCtrlBlockHeight,
                               kCtrlBlockHeight);
    for (QToolButton* b : {sSpeedButton2, sSpeedButton3})
        b->setFont(pixelFont(QStringLiteral("Arial"), 73, true));

    const int middle = kCtrlBlockWidth - 2 * kCtrlBlockHeight;
    sSpeedButton1 = named(new QToolButton(CtrlBlock), "sSpeedButton1");
    sSpeedButton1->setIcon(textIcon(TextIcon::Play, Qt::white));
    sSpeedButton1->setIconSize(QSize(30, 30));
    sSpeedButton1->setToolTip(QStringLiteral("朗读当前句子（空格）"));
    sSpeedButton1->setGeometry(kCtrlBlockHeight + (middle - 44) / 2, 6, 44, 44);

    LL_JLabel = named(new QLabel(CtrlBlock), "LL_JLabel");
    LL_JLabel->setFont(pixelFont(QStringLiteral("Arial"), 19));
    LL_JLabel->setAlignment(Qt::AlignCenter);
    LL_JLabel->setGeometry(kCtrlBlockHeight, 52, middle, 28);

    for (QToolButton* b : {sSpeedButton1, sSpeedButton2, sSpeedButton3})
        b->setFocusPolicy(Qt::NoFocus);
    connect(sSpeedButton1, &QToolButton::clicked, this, &TFullScreenForm::sSpeedButton1Click);
    connect(sSpeedButton2, &QToolButton::clicked, this, &TFullScreenForm::sSpeedButton2Click);
    connect(sSpeedButton3, &QToolButton::clicked, this, &TFullScreenForm::sSpeedButton3Click);

    // Double clicks and the popup menu on the labels and panels reach the window itself.
    for (QWidget* w : std::initializer_list<QWidget*>{LessonPanel, LessonLabel, LearnPanel,
                                                      LL_DispLabel, ChinesePanel, LL_ChineseLabel,
                                                      CtrlPanel, CtrlBlock, LL_JLabel})
        w->installEventFilter(this);

    if (const QScreen* s = QGuiApplication::primaryScreen()) setGeometry(s->geometry());
    layoutPanels();
}

TFullScreenForm::~TFullScreenForm() = default;

// ---------------------------------------------------------------------------------------------
// Geometry

void TFullScreenForm::coverScreen() {
    const QScreen* s = nullptr;
    if (ctx.MainForm) s = ctx.MainForm->screen();
    if (!s) s = QGuiApplication::primaryScreen();
    if (s) setGeometry(s->geometry());
}

void TFullScreenForm::layoutPanels() {
    const int w = width();
    const int h = height();
    const int learn = halfRoundedEven(h - kLessonPanelHeight);
    LessonPanel->setGeometry(0, 0, w, kLessonPanelHeight);
    LearnPanel->setGeometry(0, kLessonPanelHeight, w, learn);
    CtrlPanel->setGeometry(0, h - kCtrlPanelHeight, w, kCtrlPanelHeight);
    ChinesePanel->setGeometry(0, kLessonPanelHeight + learn, w,
                              qMax(0, h - kCtrlPanelHeight - kLessonPanelHeight - learn));

    LessonLabel->setGeometry(0, 0, qMax(0, w - 20), kLessonPanelHeight);
    LL_DispLabel->setGeometry(20, 0, qMax(0, w - 40), LearnPanel->height());
    LL_ChineseLabel->setGeometry(20, 0, qMax(0, w - 40), ChinesePanel->height());
    CtrlBlock->move(halfRoundedEven(w - kCtrlBlockWidth),
                    halfRoundedEven(kCtrlPanelHeight - kCtrlBlockHeight));
}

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

void TFullScreenForm::FormShow() {
    coverScreen();
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);

    StudyFrame* page = servedPage();
    if (page) {
        if (ctx.CurrentModule == 1)
            LessonLabel->setText(page->SelLessonLabel ? page->SelLessonLabel->text() : QString());
        else
            LessonLabel->setText(page->Lesson);
        const auto label = [page](const char* name) {
            const QLabel* l = page->findChild<QLabel*>(QString::fromLatin1(name));
            return l ? l->text().trimmed() : QString();
        };
        LL_DispLabel->setText(label("LL_DispLabel"));
        LL_ChineseLabel->setText(label("LL_ChineseLabel"));
        const Query* q = page->findChild<Query*>(QStringLiteral("ABSQuery_Temp"));
        LL_JLabel->setText(q ? QStringLiteral("%1/%2").arg(q->recNo()).arg(q->recordCount())
                             : QString());
    }

    if (TMainForm* main = ctx.MainForm) {
        if (main->AutoPlayItem) main->AutoPlayItem->setEnabled(!ctx.AutoPlaying);
        if (main->StopPlayItem) main->StopPlayItem->setEnabled(ctx.AutoPlaying);
    }
}

// ---------------------------------------------------------------------------------------------
// Controls

StudyFrame* TFullScreenForm::servedPage() const {
    if (ctx.CurrentModule != 1 && ctx.CurrentModule != 9) return nullptr;
    return ctx.StudyPage.data();
}

void TFullScreenForm::pressPageButton(const char* handler) const {
    // The handler runs whatever the button's enabled state.
    if (StudyFrame* page = servedPage())
        QMetaObject::invokeMethod(page, handler, Qt::DirectConnection);
}

void TFullScreenForm::sSpeedButton1Click() {
    StudyFrame* page = servedPage();
    if (!page || !ctx.MainForm) return;
    const Query* q = page->findChild<Query*>(QStringLiteral("ABSQuery_Temp"));
    if (!q || !q->isOpen() || q->isEmpty()) return;
    const auto* tempo = page->findChild<QAbstractSlider*>(QStringLiteral("sTrackBar1"));
    const auto* mute = page->findChild<QAbstractButton*>(QStringLiteral("sCheckBox2"));
    ctx.MainForm->PlaySound(q->fieldText(QStringLiteral("SoundCode")),
                            tempo ? float(tempo->value()) : 0.0f, mute && mute->isChecked());
}

void TFullScreenForm::sSpeedButton2Click() {
    if (!servedPage()) return;
    if (ctx.AutoPlaying) pressPageButton("sBitBtn3Click");
    pressPageButton("sBitBtn4Click");
}

void TFullScreenForm::sSpeedButton3Click() {
    StudyFrame* page = servedPage();
    if (!page) return;
    if (ctx.AutoPlaying) pressPageButton("sBitBtn3Click");
    Query* q = page->findChild<Query*>(QStringLiteral("ABSQuery_Temp"));
    if (q && q->isOpen() && q->recNo() >= q->recordCount())
        q->first();  // back to the first row, which plays it
    else
        pressPageButton("sBitBtn5Click");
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
        case Qt::Key_Space:
            if (!ctx.AutoPlaying) sSpeedButton1Click();
            break;
        case Qt::Key_Escape:
            close();
            break;
        default:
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
    if (ctx.MainForm && ctx.MainForm->PopupMenu_FullScreen)
        ctx.MainForm->PopupMenu_FullScreen->popup(globalPos);
}

void TFullScreenForm::contextMenuEvent(QContextMenuEvent* event) {
    popupMenu(event->globalPos());
    event->accept();
}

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
