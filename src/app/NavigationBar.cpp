// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NavigationBar.h"

#include "AppContext.h"
#include "Clock.h"

#include <QToolButton>

namespace velaro {

namespace {
// Turns the navigation tables into bar groups whose pages are made by a callback, and turns clicks
// on their buttons into one signal carrying the table entry. A home button is followed in two
// steps: its number is stored and its group opened, then a timer tick looks the number up again
// and clicks the matching bar button. The page on show is shared through the study state, which
// the timer handler reads back.
const QString kUnavailableHint = QStringLiteral("此学习内容暂不可用");
}  // namespace

NavigationBar::NavigationBar(AppContext& context, Availability available, QWidget* parent)
    : LookBar(parent), ctx(context), available_(std::move(available)) {
    setObjectName(QStringLiteral("sFrameLookBar1"));
    setFixedWidth(188);
    QFont bf = font();
    bf.setPixelSize(16);
    bf.setBold(true);
    setFont(bf);
    ButtonClickTimer = new Timer(ctx.clock(), this);
    ButtonClickTimer->setObjectName(QStringLiteral("ButtonClickTimer"));
    ButtonClickTimer->setInterval(100);
    connect(ButtonClickTimer, &Timer::timeout, this, &NavigationBar::ButtonClickTimerTimer);
    for (const NavGroupEntry& g : navGroups()) {
        const NavGroup group = g.group;
        addGroup(QStringLiteral("BarGroup%1").arg(int(group) + 1), QString::fromUtf8(g.title),
                 paintedIcon(g.glyph),
                 [this, group](QWidget* page) { return createBarPage(group, page); });
    }
    // Opening a group by its title also starts the click timer through pageCreated; with the
    // number at 0 homeEntry returns null and no button is pressed.
    connect(this, &LookBar::groupTitleClicked, this, [this] { ButtonClickFrame_BZ = 0; });
    connect(this, &LookBar::barPageCreated, this, &NavigationBar::pageCreated);
}

QWidget* NavigationBar::createBarPage(NavGroup group, QWidget* parent) {
    auto* page = new NavBarPage(group, parent);
    for (const NavButtonEntry& e : navButtons()) {
        if (e.group != group) continue;
        // Found for every entry of the group, as the page was built from the same table.
        QToolButton* button = page->button(QString::fromLatin1(e.barButton));
        // Asked once, when the page is made; a later change in availability does not reach this
        // button from here.
        const bool available = available_(e);
        button->setEnabled(available);
        if (!available) button->setToolTip(kUnavailableHint);
        const NavButtonEntry* entry = &e;
        connect(button, &QToolButton::clicked, this, [this, entry] { emit entryClicked(*entry); });
    }
    return page;
}

void NavigationBar::pageCreated(int group, QWidget* page) {
    // Only the three study groups (0 to 2) are remembered; opening 系统设置 or 软件帮助 leaves the earlier
    // number in place.
    if (group <= int(NavGroup::VoiceGrammar)) ctx.study().ActiveBarGroup = group;
    ctx.study().ActiveBarPage = page;
    ButtonClickTimer->start();
}

void NavigationBar::followHomeButton(const NavButtonEntry& entry) {
    // Set before openGroup, since the timer handler depends on it.
    ButtonClickFrame_BZ = entry.home;
    const auto* bar = qobject_cast<NavBarPage*>(ctx.study().ActiveBarPage.data());
    if (!bar || bar->group() != entry.group) openGroup(int(entry.group));
    // Needed when the group is already open, because then openGroup is not called.
    ButtonClickTimer->start();
}

void NavigationBar::ButtonClickTimerTimer() {
    // Stopped first, so that one start gives one click.
    ButtonClickTimer->stop();
    const auto* bar = qobject_cast<NavBarPage*>(ctx.study().ActiveBarPage.data());
    const NavButtonEntry* entry = homeEntry(ButtonClickFrame_BZ);
    // The page may have changed during the wait: home 5 belongs to 语音语法, so with a 单词课文 page on
    // show nothing is clicked. A disabled button ignores click() as well.
    if (!bar || !entry || bar->group() != entry->group) return;
    // The same as the learner's click; it stays down.
    if (QToolButton* button = bar->button(QString::fromLatin1(entry->barButton))) button->click();
}

void NavigationBar::releasePageButtons() {
    if (auto* bar = qobject_cast<NavBarPage*>(ctx.study().ActiveBarPage.data()))
        bar->releasePageButtons();
}

}  // namespace velaro
