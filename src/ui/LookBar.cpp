// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LookBar.h"

#include <QButtonGroup>
#include <QVBoxLayout>

namespace velaro {

// Builds the vertical bar of folding groups and the columns of large buttons inside them. addGroup
// creates a title and an empty, hidden holder and keeps the page factory for later; openGroup runs
// that factory, puts the result in the holder and reports it through barPageCreated. open_ and
// page_ together record which group is open and its live page, so openGroup changes them in step.
// The bar and its pages both keep a stretch as the last layout item, and new widgets are inserted
// in front of it.
QToolButton* makeIconButton(QWidget* parent, const QString& objectName, const QString& caption,
                            const QIcon& icon, QSize size, QSize iconSize, const char* role) {
    auto* b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setText(caption);
    b->setIcon(icon);
    b->setIconSize(iconSize);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFixedSize(size);
    b->setProperty("velaroRole", QByteArray(role));
    b->setCursor(Qt::PointingHandCursor);
    // Reached with Tab (Space presses it); a click does not move the focus off the page.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

LookBar::LookBar(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    setAttribute(Qt::WA_StyledBackground);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addStretch(1);
}

int LookBar::addGroup(const QString& objectName, const QString& title, const QIcon& icon,
                      PageFactory createPage) {
    const int index = int(groups_.size());
    Group g;
    g.title = new QToolButton(this);
    g.title->setObjectName(objectName);
    g.title->setText(title);
    g.title->setIcon(icon);
    g.title->setIconSize(QSize(32, 32));
    g.title->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    g.title->setFixedHeight(42);
    g.title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    g.title->setCheckable(true);
    g.title->setProperty("velaroRole", QByteArray("groupTitle"));
    g.title->setCursor(Qt::PointingHandCursor);
    g.title->setFocusPolicy(Qt::TabFocus);
    g.holder = new QWidget(this);
    g.holder->setObjectName(objectName + QStringLiteral("_Page"));
    auto* hl = new QVBoxLayout(g.holder);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(0);
    g.holder->hide();
    g.create = std::move(createPage);
    // Titles and holders go before the final stretch.
    layout_->insertWidget(layout_->count() - 1, g.title);
    layout_->insertWidget(layout_->count() - 1, g.holder, 0);
    // The captured index stays valid because groups are appended and never removed or reordered. A
    // click toggles the checkable title by itself, and openGroup returns early for the open group,
    // so without the loop below a second click would leave that title unchecked.
    connect(g.title, &QToolButton::clicked, this, [this, index] {
        emit groupTitleClicked(index);
        openGroup(index);
        // The title shows whether its group is open, not whether it was clicked.
        for (int i = 0; i < groups_.size(); ++i) groups_[i].title->setChecked(i == open_);
    });
    groups_.append(g);
    return index;
}

QToolButton* LookBar::groupTitle(int index) const {
    return index >= 0 && index < groups_.size() ? groups_[index].title : nullptr;
}

void LookBar::openGroup(int index) {
    if (index < 0 || index >= groups_.size()) return;
    // page_ is a QPointer and turns null if the page is destroyed elsewhere; the same group can
    // then be opened again and gets a new page.
    if (index == open_ && page_) return;
    if (open_ >= 0) {
        groups_[open_].holder->hide();
        layout_->setStretchFactor(groups_[open_].holder, 0);
    }
    // Deleted at once, before the factory runs, so the old and new pages never exist side by side.
    delete page_.data();
    open_ = index;
    Group& g = groups_[index];
    // A group added with an empty factory gets a blank page.
    QWidget* page = g.create ? g.create(g.holder) : new QWidget(g.holder);
    page_ = page;
    g.holder->layout()->addWidget(page);
    // With two groups the layout holds title 0, holder 0, title 1, holder 1 and the stretch.
    // Opening group 1 gives holder 1 the factor 1 and sets item 4, the stretch, to 0.
    layout_->setStretchFactor(g.holder, 1);
    // With a group open, the stretch belongs to its page; otherwise to the space below.
    layout_->setStretch(layout_->count() - 1, 0);
    g.holder->show();
    for (int i = 0; i < groups_.size(); ++i) groups_[i].title->setChecked(i == open_);
    // Emitted last, so a receiver already finds openIndex() and barPage() up to date.
    emit barPageCreated(index, page);
}

BarPage::BarPage(QWidget* parent, bool stayDown) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(3, 4, 3, 4);
    layout_->setSpacing(2);
    layout_->addStretch(1);
    if (stayDown) {
        group_ = new QButtonGroup(this);
        group_->setExclusive(true);
    }
}

QToolButton* BarPage::addButton(const QString& objectName, const QString& caption,
                                const QIcon& icon, int height) {
    auto* b = makeIconButton(this, objectName, caption, icon, QSize(182, height), QSize(40, 40),
                             "barButton");
    if (group_) {
        b->setCheckable(true);
        group_->addButton(b);
    }
    layout_->insertWidget(layout_->count() - 1, b, 0, Qt::AlignHCenter);
    buttons_.append(b);
    return b;
}

void BarPage::releaseButtons(int count) {
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
    // loop and restored after it. A count beyond the list stops at its end.
    if (group_) group_->setExclusive(false);
    for (int i = 0; i < count && i < buttons_.size(); ++i) {
        buttons_[i]->setChecked(false);
        buttons_[i]->setDown(false);
    }
    if (group_) group_->setExclusive(true);
}

}  // namespace velaro
