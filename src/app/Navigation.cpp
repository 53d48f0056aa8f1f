// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Navigation.h"

#include <QToolButton>

namespace velaro {

namespace {

// Holds the navigation as two constant tables and answers lookups on them by group, home number or
// page class. A bar page builds itself by walking the button table and taking the rows of its
// group, so row order is the order on screen. Groups are found by position, not by search: the
// rows here must stand in the order of the NavGroup values, or a group gets another's title and
// settings.
constexpr NavGroupEntry kGroups[] = {
    {NavGroup::Pronunciation, "葡语发音", Glyph::PronunciationGroup, "BarFrame1", true, 75},
    {NavGroup::WordsTexts, "单词课文", Glyph::WordsTextsGroup, "BarFrame2", true, 70},
    {NavGroup::VoiceGrammar, "语音语法", Glyph::VoiceGrammarGroup, "BarFrame3", true, 75},
    {NavGroup::Settings, "系统设置", Glyph::SettingsGroup, "BarFrame4", false, 75},
    {NavGroup::Help, "软件帮助", Glyph::HelpGroup, "BarFrame6", false, 75},
};

using G = NavGroup;
using A = NavAction;
// Names such as BarButton1 recur in several groups, so a row is identified by group and name
// together. The home number is separate from the number in the home button's name: 单词复习 is home 3
// on Main_SpeedButton_01. Rows that leave out the last three fields have home 0 and no home
// button.
const NavButtonEntry kButtons[] = {
    {G::Pronunciation, "BarButton1", "葡语语音", Glyph::PortugueseSounds, A::OpenPage,
     "TVoiceFrame1"},
    {G::Pronunciation, "BarButton2", "葡语字母", Glyph::Alphabet, A::OpenPage, "TVoiceFrame2"},
    {G::Pronunciation, "BarButton3", "葡语音标", Glyph::Phonetics, A::OpenPage, "TVoiceFrame3"},
    {G::Pronunciation, "BarButton4", "辨音练习", Glyph::MinimalPairs, A::OpenPage, "TPairFrame"},
    {G::WordsTexts,
     "BarButton1",
     "单词初记",
     Glyph::WordMemorise,
     A::OpenPage,
     "TWordFrame01",
     1,
     "Main_SpeedButton_02",
     {130, 133}},
    {G::WordsTexts,
     "BarButton2",
     "单词复习",
     Glyph::WordReview,
     A::OpenPage,
     "TWordFrame02",
     3,
     "Main_SpeedButton_01",
     {328, 248}},
    {G::WordsTexts,
     "BarButton3",
     "迷你单词",
     Glyph::MiniWords,
     A::MiniWindow,
     nullptr,
     2,
     "Main_SpeedButton_03",
     {513, 133}},
    {G::WordsTexts, "BarButton5", "单词连线", Glyph::WordLinking, A::OpenPage, "TGameFrame1"},
    {G::WordsTexts,
     "BarButton4",
     "阅读课文",
     Glyph::ReadText,
     A::OpenPage,
     "TTextFrame01",
     4,
     "Main_SpeedButton_04",
     {130, 357}},
    {G::VoiceGrammar, "BarButton1", "MP3制作", Glyph::Mp3Export, A::Mp3Window, nullptr},
    {G::VoiceGrammar,
     "BarButton2",
     "语音复读",
     Glyph::FollowReading,
     A::OpenPage,
     "TVoiceRepeatFrame",
     5,
     "Main_SpeedButton_05",
     {513, 357}},
    {G::VoiceGrammar, "BarButton3", "语法学习", Glyph::Grammar, A::OpenPage, "TGrammarFrame"},
    {G::Settings, "BarButton1", "系统设置", Glyph::Settings, A::SetupWindow, nullptr},
    {G::Settings, "BarButton2", "学习统计", Glyph::WordReview, A::StatisticsWindow, nullptr},
    {G::Help, "BarButton1", "软件帮助", Glyph::Help, A::Help, nullptr},
    {G::Help, "BarButton2", "关    于", Glyph::About, A::About, nullptr},
    {G::Help, "BarButton3", "软件主页", Glyph::HomePage, A::HomePage, nullptr},
    {G::Help, "BarButton4", "用户反馈", Glyph::Feedback, A::Feedback, nullptr},
};

}  // namespace

std::span<const NavGroupEntry> navGroups() {
    return kGroups;
}

// The span views a static table, so pointers to its entries stay valid while the program runs; the
// navigation bar's click handlers keep such pointers.
std::span<const NavButtonEntry> navButtons() {
    return kButtons;
}

const NavGroupEntry& navGroup(NavGroup group) {
    // The index is not checked; group has to be one of the five enumerators.
    return kGroups[int(group)];
}

const NavButtonEntry* homeEntry(int home) {
    // Rows without a home button carry home 0, so without this test 0 would match the first of
    // them.
    if (home <= 0) return nullptr;
    for (const NavButtonEntry& e : kButtons)
        if (e.home == home) return &e;
    return nullptr;
}

const NavButtonEntry* pageEntry(const QString& pageClass) {
    // Only OpenPage rows have a page class, the others hold null, so the action is tested before
    // the names are compared.
    for (const NavButtonEntry& e : kButtons)
        if (e.action == NavAction::OpenPage && pageClass == QLatin1String(e.pageClass)) return &e;
    return nullptr;
}

// The group's stayDown goes to the base class, and each button gets its objectName from the table,
// which button() later searches for.
NavBarPage::NavBarPage(NavGroup group, QWidget* parent)
    : BarPage(parent, navGroup(group).stayDown), group_(group) {
    const NavGroupEntry& g = navGroup(group);
    setObjectName(QString::fromLatin1(g.pageName));
    for (const NavButtonEntry& e : kButtons) {
        if (e.group != group) continue;
        addButton(QString::fromLatin1(e.barButton), QString::fromUtf8(e.caption),
                  paintedIcon(e.glyph), g.buttonHeight);
    }
}

// Names are unique only within one group's page, so the caller must already have the page of the
// right group.
QToolButton* NavBarPage::button(const QString& barButton) const {
    for (QToolButton* b : buttons())
        if (b->objectName() == barButton) return b;
    return nullptr;
}

// Does nothing for 系统设置 and 软件帮助, whose stayDown is false.
void NavBarPage::releasePageButtons() {
    if (navGroup(group_).stayDown) releaseButtons(int(buttons().size()));
}

}  // namespace velaro
