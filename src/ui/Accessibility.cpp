// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace velaro {

namespace {

QString tidy(QString text) {
    text.remove(u'&');
    text = text.simplified();
    while (text.endsWith(u':') || text.endsWith(u'：')) text.chop(1);
    return text.trimmed();
}

// The label that names a control: its buddy, or else the nearest caption ending its row just
// left of the control (or just above it) in the same parent.
QString captionFor(QWidget* w) {
    QWidget* parent = w->parentWidget();
    if (!parent) return QString();
    const QList<QLabel*> labels = parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (QLabel* l : labels)
        if (l->buddy() == w && !tidy(l->text()).isEmpty()) return tidy(l->text());
    const QRect g = w->geometry();
    QLabel* best = nullptr;
    int bestDistance = 0;
    for (QLabel* l : labels) {
        const QString text = tidy(l->text());
        if (text.isEmpty() || l->textFormat() == Qt::RichText || text.size() > 12) continue;
        const QRect lg = l->geometry();
        int distance = -1;
        const bool sameRow = lg.bottom() >= g.top() && lg.top() <= g.bottom();
        if (sameRow && lg.right() <= g.left() + 2) distance = g.left() - lg.right();
        const bool sameColumn = lg.right() >= g.left() && lg.left() <= g.right();
        if (distance < 0 && sameColumn && lg.bottom() <= g.top() + 2)
            distance = g.top() - lg.bottom();
        if (distance < 0 || distance > 120) continue;
        if (!best || distance < bestDistance) {
            best = l;
            bestDistance = distance;
        }
    }
    return best ? tidy(best->text()) : QString();
}

}  // namespace

QString accessibleNameOf(QWidget* widget) {
    if (!widget) return QString();
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget))
        return iface->text(QAccessible::Name).trimmed();
    return widget->accessibleName().trimmed();
}

namespace {
// A part of a composite control (the header of a table, the list of a drop-down, the editor of
// a spin box, the button inside a text box): its owner speaks for it.
bool isPartOfAControl(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QLineEdit*>(p) ||
            qobject_cast<const QTextEdit*>(p))
            return true;
    }
    return false;
}

// The column titles of a list or table ("葡文、中文"), which name it as the learner sees it.
QString columnTitles(QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    if (!model) return QString();
    QStringList titles;
    for (int c = 0; c < model->columnCount() && c < 4; ++c) {
        const QString t = model->headerData(c, Qt::Horizontal).toString().trimmed();
        if (!t.isEmpty() && t != QString::number(c + 1)) titles << t;
    }
    return titles.join(QStringLiteral("、"));
}
}  // namespace

bool isInteractiveControl(QWidget* w) {
    if (!w || w->isWindow() || isPartOfAControl(w)) return false;
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return !edit->isReadOnly() || edit->isEnabled();
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSlider*>(w) ||
           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTextEdit*>(w);
}

void nameControlsFromCaptions(QWidget* root) {
    if (!root) return;
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        // A scroll bar belongs to its view; Qt names it itself.
        if (!isInteractiveControl(w) || !accessibleNameOf(w).isEmpty()) continue;
        if (w->inherits("QScrollBar")) continue;
        QString name = tidy(w->toolTip());
        if (name.isEmpty()) name = captionFor(w);
        if (name.isEmpty())
            if (auto* view = qobject_cast<QAbstractItemView*>(w)) name = columnTitles(view);
        if (name.isEmpty()) continue;
        w->setAccessibleName(name);
        if (w->accessibleDescription().isEmpty() && !w->toolTip().isEmpty())
            w->setAccessibleDescription(w->toolTip());
    }
}

namespace {
class NameOnShow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent())
            nameControlsFromCaptions(static_cast<QWidget*>(watched));
        return false;
    }
};
}  // namespace

void nameControlsWhenShown(QWidget* window) {
    // Found by name: the filter has no meta-object of its own, and a search by type would take
    // any child (the window's layout) for it.
    static const QString kName = QStringLiteral("velaroNameOnShow");
    if (!window || window->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) return;
    auto* filter = new NameOnShow(window);
    filter->setObjectName(kName);
    window->installEventFilter(filter);
}

QStringList unnamedControls(QWidget* root) {
    QStringList missing;
    if (!root) return missing;
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        if (!isInteractiveControl(w) || w->inherits("QScrollBar")) continue;
        if (accessibleNameOf(w).isEmpty())
            missing << QStringLiteral("%1 (%2)").arg(
                w->objectName(), QString::fromLatin1(w->metaObject()->className()));
    }
    return missing;
}

void announceChange(QWidget* widget) {
    if (!widget) return;
    QAccessibleEvent nameChanged(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
}

void setAnnouncedText(QLabel* label, const QString& text) {
    if (!label || label->text() == text) return;
    label->setText(text);
    if (!text.isEmpty()) announceChange(label);
}

}  // namespace velaro
