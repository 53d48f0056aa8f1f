// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PageKeys.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

namespace velaro {

namespace {

// A control where typed keys are text.
bool isTextBox(const QWidget* w) {
    // Read-only editors do not count as text boxes, so page keys still act while one has the
    // focus. A spin box counts in either state.
    if (!w) return false;
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    if (auto* e = qobject_cast<const QTextEdit*>(w)) return !e->isReadOnly();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return !e->isReadOnly();
    if (qobject_cast<const QAbstractSpinBox*>(w)) return true;
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->isEditable();
    return false;
}

// A focused control that uses this key itself: a push button takes Space and Enter (a check box
// or radio button Space only), a slider the arrows and Home, a drop-down list the arrows.
bool controlKeepsKey(const QWidget* w, int key) {
    if (!w) return false;
    const bool press = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool move = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home;
    // Check boxes and radio buttons do nothing with Enter: it stays the page's.
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return key == Qt::Key_Space;
    // Check boxes and radio buttons are QAbstractButtons too, so they had to be answered before
    // this test; otherwise they would keep Enter as well.
    if (qobject_cast<const QAbstractButton*>(w)) return press;
    if (qobject_cast<const QAbstractSlider*>(w)) return move;
    if (qobject_cast<const QComboBox*>(w)) return move || key == Qt::Key_Space;
    return false;
}

// Matches a key note at the very end of a tooltip, so a bracketed remark elsewhere in the text is
// left alone.
const QRegularExpression kKeyNote(QStringLiteral("（快捷键：[^）]*）$"));

}  // namespace

// The filter sits on the application and so sees the events of other windows too; eventFilter
// narrows them down to the page's window. The page is also the parent, so this object is deleted
// with it.
PageKeys::PageKeys(QWidget* page) : QObject(page), page_(page) {
    qApp->installEventFilter(this);
}

PageKeys::~PageKeys() {
    qApp->removeEventFilter(this);
}

PageKeys& PageKeys::bind(int key, std::function<void()> action, QAbstractButton* shownOn) {
    // A second binding of the same key replaces the first action. Bind Qt::Key_Return for Enter:
    // eventFilter turns Key_Enter into Key_Return before it looks the key up.
    actions_.insert(key, std::move(action));
    if (shownOn) shownOn->setToolTip(toolTipWithKey(shownOn->toolTip(), key));
    return *this;
}

PageKeys& PageKeys::bind(int key, QAbstractButton* button) {
    // The QPointer turns null when the button is deleted, so the action can outlive the button.
    // While the button is hidden or disabled the key does nothing, but eventFilter still consumes
    // it.
    QPointer<QAbstractButton> b(button);
    return bind(
        key,
        [b] {
            if (b && b->isVisible() && b->isEnabled()) b->click();
        },
        button);
}

bool PageKeys::isBlocked() const {
    if (!page_ || !page_->isVisible()) return true;
    if (QApplication::activePopupWidget()) return true;
    QWidget* modal = QApplication::activeModalWidget();
    // A modal window blocks the keys unless it is the page's own window, so a page inside a modal
    // dialog keeps its keys.
    return modal && modal != page_->window();
}

QString PageKeys::keyText(int key) {
    switch (key) {
        case Qt::Key_Space:
            return QStringLiteral("空格");
        case Qt::Key_Left:
            return QStringLiteral("←");
        case Qt::Key_Right:
            return QStringLiteral("→");
        case Qt::Key_Up:
            return QStringLiteral("↑");
        case Qt::Key_Down:
            return QStringLiteral("↓");
        case Qt::Key_Home:
            return QStringLiteral("Home");
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QStringLiteral("Enter");
        case Qt::Key_Escape:
            return QStringLiteral("Esc");
        default:
            return QKeySequence(key).toString(QKeySequence::NativeText);
    }
}

void bindToShownButton(PageKeys& keys, int key, const QList<QAbstractButton*>& buttons) {
    for (QAbstractButton* b : buttons)
        if (b) b->setToolTip(PageKeys::toolTipWithKey(b->toolTip(), key));
    // The first button in list order that is visible and enabled gets the click, and the rest are
    // not tried. The action holds plain pointers, so the buttons must live as long as the binding.
    keys.bind(key, [buttons] {
        for (QAbstractButton* b : buttons) {
            if (b && b->isVisible() && b->isEnabled()) {
                b->click();
                return;
            }
        }
    });
}

QString PageKeys::toolTipWithKey(const QString& toolTip, int key) {
    // The old note is removed first, so rebinding does not pile notes up: "播放（快捷键：空格）" with the
    // left arrow becomes "播放（快捷键：←）".
    QString base = toolTip;
    base.remove(kKeyNote);
    return base + QStringLiteral("（快捷键：%1）").arg(keyText(key));
}

// Returning true consumes the key press; returning false lets it travel on to the widget as usual.
// The tests go from the event itself to the focused control, and the bound action runs only after
// they have passed.
bool PageKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !page_) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // Key presses also pass through objects that are not widgets, such as the native window
    // object; those are let through, and the press is handled when it reaches a widget.
    if (!w || w->window() != page_->window()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is dropped so that keypad keys count as plain ones. Shift is allowed, so a
    // letter acts in upper case too.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier && mods != Qt::ShiftModifier) return false;
    int k = key->key();
    if (k == Qt::Key_Enter) k = Qt::Key_Return;
    if (!actions_.contains(k)) return false;
    if (key->isAutoRepeat() && k != Qt::Key_Left && k != Qt::Key_Right) return true;
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == page_->window()) {
        if (isTextBox(focus) || controlKeepsKey(focus, k)) return false;
    }
    // Keys reaching a text box that is not the focus widget (sent to it directly) type too.
    if (isTextBox(w)) return false;
    if (isBlocked()) return true;  // swallowed: nothing acts under a modal message
    // A copy, so the function stays alive while it runs even if it rebinds its own key and the
    // stored one is replaced.
    const auto action = actions_.value(k);
    action();
    return true;
}

// Collects the controls that take Tab, sorts them by their top edge, cuts the list into rows,
// sorts each row by its left edge and then links neighbours into one chain.
void orderFocusByLayout(QWidget* root) {
    if (!root) return;
    struct Item {
        QWidget* w;
        QPoint pos;
    };
    QList<Item> items;
    QWidget* const window = root->window();
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // A control with a focus proxy hands its focus on to another widget, so it is no stop of
        // its own.
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
        // A popup of its own (a drop-down's list) is no stop of this window's chain: tying it in
        // would cut the chain where it stands.
        if (w->window() != window) continue;
        // Inner editors of spin boxes and drop-downs follow their owner.
        if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
            qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        // The controls may have different parents, so their positions are compared in root's
        // coordinates.
        items.append({w, w->mapTo(root, QPoint(0, 0))});
    }
    // Rows: controls whose tops lie within a few pixels share a row.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.pos.y() < b.pos.y(); });
    constexpr int kRowSlack = 12;
    int rowTop = items.isEmpty() ? 0 : items.first().pos.y();
    QList<QList<Item>> rows;
    for (const Item& it : items) {
        // Measured from the first control of the row, not from the previous one, so small offsets
        // cannot add up. Tops 0, 10 and 20 give two rows: 10 joins 0, but 20 lies more than 12
        // below 0 and starts a new row.
        if (rows.isEmpty() || it.pos.y() - rowTop > kRowSlack) {
            rows.append(QList<Item>());
            rowTop = it.pos.y();
        }
        rows.last().append(it);
    }
    QWidget* previous = nullptr;
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(),
                         [](const Item& a, const Item& b) { return a.pos.x() < b.pos.x(); });
        for (const Item& it : row) {
            // setTabOrder places the second widget right after the first, so the pairs must be
            // linked in order: a to b, then b to c.
            if (previous) QWidget::setTabOrder(previous, it.w);
            previous = it.w;
        }
    }
}

}  // namespace velaro

namespace velaro {

void bindPlaybackKeys(PageKeys& keys, const PlaybackKeys& b) {
    QPointer<QAbstractButton> play(b.play), pause(b.pause);
    keys.bind(
        Qt::Key_Space,
        [play, pause] {
            // A visible pause button takes Space even when it is disabled; the key then does
            // nothing and does not fall back to play.
            QAbstractButton* target = pause && pause->isVisible() ? pause.data() : play.data();
            if (target && target->isVisible() && target->isEnabled()) target->click();
        },
        b.play);
    // The binding above puts the note on the play button only, so pause gets its own here.
    if (b.pause) b.pause->setToolTip(PageKeys::toolTipWithKey(b.pause->toolTip(), Qt::Key_Space));
    // A key without a button stays unbound, and eventFilter passes it on instead of consuming it.
    if (b.stop) keys.bind(Qt::Key_Escape, b.stop);
    if (b.previous) keys.bind(Qt::Key_Left, b.previous);
    if (b.next) keys.bind(Qt::Key_Right, b.next);
    // Tested because calling an empty std::function throws. No button is given, so no tooltip
    // names Home.
    if (b.first) keys.bind(Qt::Key_Home, b.first);
}

}  // namespace velaro
