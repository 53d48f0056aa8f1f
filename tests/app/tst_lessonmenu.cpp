// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lesson menu of the main window: filled by the live page's lesson picker each time a page
// with a lesson opens, shared with the full-screen menu, and a pick that reaches the page.
#include "AppTestKit.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>

using namespace velaro;
using namespace velaro::test;

namespace {
// Returns the texts in menu order; an entry without text gives an empty string, so one comparison
// covers order, count and the gaps between entries.
QStringList captions(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) out << a->text();
    return out;
}
// Stops at the first checked item and returns a null string when none is checked, so it cannot
// tell one checked item from two.
QString checkedCaption(QMenu* menu) {
    for (QAction* a : menu->actions())
        if (a->isChecked()) return a->text();
    return QString();
}
}  // namespace

class TestLessonMenu : public QObject {
    Q_OBJECT
private slots:
    // Opens two pages on different lesson tables in turn; the second list has to replace the
    // first, not add to it.
    void builtForEachPageFromItsList() {
        AppFixture f;
        f.registerPage("TWordFrame01", {.lessonTable = "D_Lesson", .lesson = "Velaro第3课"});
        f.registerPage("TTextFrame01", {.lessonTable = "K_Lesson", .lesson = "Velaro第16课"});
        f.start();
        // Both pointers are taken before a page opens and are used until the end, so the test
        // relies on the window refilling these same menus.
        QMenu* menu = f.main().Menus->PopupMenu_Lesson;
        QMenu* fullScreen = f.main().Menus->PopupMenu_FullScreen;
        f.main().openStudyPage("TWordFrame01");
        QCOMPARE(captions(menu), (QStringList{"Velaro第1课", "Velaro第2课", "Velaro第3课"}));
        QCOMPARE(checkedCaption(menu), QString("Velaro第3课"));
        f.main().openStudyPage("TTextFrame01");
        QCOMPARE(captions(menu),
                 (QStringList{"Velaro第1课", "Velaro第2课", "Velaro第5课", "Velaro第16课"}));
        QCOMPARE(checkedCaption(menu), QString("Velaro第16课"));
        QStringList hints;
        for (QAction* a : menu->actions()) {
            hints << a->toolTip();
            // A missing dynamic property converts to 0, so an item that lacks GroupIndex fails
            // here too.
            QCOMPARE(a->property("GroupIndex").toInt(), 2);
        }
        // The tips count positions, not lesson numbers: Velaro第16课 is the fourth item and has the
        // tip 4.
        QCOMPARE(hints, (QStringList{"1", "2", "3", "4"}));
        // The menu sits once in the full-screen menu, as 选择课程, whatever page opened it.
        QCOMPARE(captions(fullScreen),
                 (QStringList{"自动播放", "停止播放", "", "选择课程", "", "返回(ESC)"}));
        // Entries without text count as actions too, so 选择课程 is at index 3, not 2.
        QCOMPARE(fullScreen->actions()[3]->menu(), menu);
        QCOMPARE(fullScreen->actions()[3]->objectName(), QString("SelectLesson"));
    }

    // The second page has no lesson table, so the four items of K_Lesson have to survive its
    // opening.
    void pagesWithoutLessonsLeaveTheMenuAlone() {
        AppFixture f;
        f.registerPage("TTextFrame01", {.lessonTable = "K_Lesson", .lesson = "Velaro第1课"});
        f.registerPage("TGrammarFrame");
        f.start();
        f.main().openStudyPage("TTextFrame01");
        f.main().openStudyPage("TGrammarFrame");
        QCOMPARE(f.main().Menus->PopupMenu_Lesson->actions().size(), 4);
    }

    void aPickThroughTheMainWindowReachesThePage_data() {
        QTest::addColumn<bool>("playing");
        QTest::newRow("sentence playing") << true;
        QTest::newRow("silence") << false;
    }
    void aPickThroughTheMainWindowReachesThePage() {
        QFETCH(bool, playing);
        AppFixture f;
        f.registerPage("TWordFrame01", {.lessonTable = "D_Lesson", .lesson = "Velaro第1课"});
        f.start();
        f.main().openStudyPage("TWordFrame01");
        if (playing) f.main().PlaySound("VLRO_D0101001", 0, false);
        // Clears what opening the page and starting the sound have logged, so that both logs hold
        // just the effects of the pick.
        f.player.clearLog();
        f.journal.events.clear();
        QMenu* menu = f.main().Menus->PopupMenu_Lesson;
        menu->actions()[2]->trigger();
        ProbePage* page = f.page();
        // The comparison covers the whole journal: the pick is the single event, so the page is
        // neither created nor initialised again.
        QCOMPARE(f.journal.events, (QStringList{"picked TWordFrame01 Velaro第3课"}));
        QCOMPARE(page->Lesson, QString("Velaro第3课"));
        QCOMPARE(page->SelLessonLabel->text(), QString("Velaro第3课"));
        QCOMPARE(checkedCaption(menu), QString("Velaro第3课"));
        QVERIFY(f.main().Menus->PopupMenu_FullScreen->actions()[3]->isChecked());
        // A stop is expected just when a sound was playing; in silence the player gets no call at
        // all.
        QCOMPARE(f.player.log, playing ? QStringList{"stop 2"} : QStringList{});
    }

    void missingContentGivesAnEmptyMenuAndAReport() {
        AppFixture f(false);
        f.registerPage("TWordFrame01", {.lessonTable = "D_Lesson", .lesson = "Velaro第1课"});
        f.start();
        f.main().openStudyPage("TWordFrame01");
        QVERIFY(f.main().Menus->PopupMenu_Lesson->actions().isEmpty());
        // One report for the failed list, not one for each step that needed it.
        QCOMPARE(f.dialogs.shown.size(), 1);
        QVERIFY(f.page());  // the page stays usable
    }
};

QTEST_MAIN(TestLessonMenu)
#include "tst_lessonmenu.moc"
