// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lesson picker of a page: its menu built from the course's lesson list, the page's lesson
// checked, today's review ahead of the lessons, and a pick that sets, shows and stores the lesson
// before the page hears of it.
#include "AppTestKit.h"
#include "LessonPicker.h"
#include "Settings.h"
#include "SettingsFile.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using namespace velaro;
using namespace velaro::test;

namespace {

// An entry without text appears as an empty string, which is how the expected lists show the gap
// below the leading entry.
QStringList captions(const QMenu& menu) {
    QStringList out;
    for (QAction* a : menu.actions()) out << a->text();
    return out;
}
// Collects every checked item instead of the first, so a second check mark left behind by a pick
// shows up as a longer list.
QStringList checkedCaptions(const QMenu& menu) {
    QStringList out;
    for (QAction* a : menu.actions())
        if (a->isChecked()) out << a->text();
    return out;
}

// A page of its own with a picker on one lesson list, and the menu it fills.
struct PickerBench {
    // The picker is built on the Lesson member while that is still empty; the body assigns the
    // value afterwards. The picker later writes its picks into this same member, which is why the
    // tests can read b.Lesson.
    explicit PickerBench(AppFixture& f, LessonPicker::LessonList list, const QString& lesson)
        : label(new QLabel(&page)),
          picker(*f.ctx, &page, Lesson, label, list, config::WordFX.Lesson) {
        Lesson = lesson;
        menu.menuAction()->setCheckable(true);  // as the main window's menu is
    }
    // The declaration order matters: members are built from top to bottom, and the label needs the
    // page, the picker needs page, Lesson and label. Destruction runs the other way, so the picker
    // goes while page and Lesson still exist. The label is a child of the page and is deleted by
    // it.
    QWidget page;
    QString Lesson;
    QLabel* label;
    LessonPicker picker;
    QMenu menu;
};

}  // namespace

class TestLessonPicker : public QObject {
    Q_OBJECT
private slots:
    void menuListsTheLessonsWithThePageLessonChecked_data() {
        QTest::addColumn<bool>("texts");
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("checked");
        const QStringList words{"Velaro第1课", "Velaro第2课", "Velaro第3课"};
        const QStringList texts{"Velaro第1课", "Velaro第2课", "Velaro第5课", "Velaro第16课"};
        QTest::newRow("words") << false << "Velaro第3课" << words << QStringList{"Velaro第3课"};
        QTest::newRow("texts") << true << "Velaro第16课" << texts << QStringList{"Velaro第16课"};
        // Matched exactly and with case: no item is checked, the menu still works.
        QTest::newRow("other case") << false << "velaro第2课" << words << QStringList{};
        QTest::newRow("trailing blank") << false << "Velaro第2课 " << words << QStringList{};
        QTest::newRow("a part") << true << "Velaro第1课 课文1" << texts << QStringList{};
    }
    // Runs once for each row; texts chooses between the two lesson lists of the course, and a
    // lesson that matches no item leaves the checked list empty.
    void menuListsTheLessonsWithThePageLessonChecked() {
        QFETCH(bool, texts);
        QFETCH(QString, lesson);
        QFETCH(QStringList, items);
        QFETCH(QStringList, checked);
        AppFixture f;
        f.start();
        PickerBench b(f, texts ? LessonPicker::LessonList::Texts : LessonPicker::LessonList::Words,
                      lesson);
        // An item already in the menu must be gone after fillMenu, which has to replace the
        // content rather than append to it.
        b.menu.addAction(QStringLiteral("left over from another page"));
        b.picker.fillMenu(b.menu);
        QCOMPARE(captions(b.menu), items);
        QCOMPARE(checkedCaptions(b.menu), checked);
        for (int i = 0; i < b.menu.actions().size(); ++i) {
            QAction* a = b.menu.actions()[i];
            QCOMPARE(a->toolTip(), QString::number(i + 1));  // the record number
            QCOMPARE(a->property("GroupIndex").toInt(), 2);
        }
    }

    void aPickSetsShowsAndStoresTheLessonBeforeThePageHears_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("playing");
        QTest::newRow("another lesson, silence") << 2 << false;
        QTest::newRow("another lesson, a word playing") << 2 << true;
        // Triggering a checkable action by itself would switch its check off, so this row makes
        // sure that the current lesson stays checked when picked again.
        QTest::newRow("the checked lesson again") << 0 << false;
    }
    // Records the state at the moment the signal arrives and compares it with the state after the
    // pick, which proves the order: field, label and setting first, then the signal, then the stop
    // of the sound.
    void aPickSetsShowsAndStoresTheLessonBeforeThePageHears() {
        QFETCH(int, index);
        QFETCH(bool, playing);
        AppFixture f;
        f.start();
        PickerBench b(f, LessonPicker::LessonList::Words, QStringLiteral("Velaro第1课"));
        b.picker.fillMenu(b.menu);
        // Marks channel 2 as playing directly in the test player; no page or sound file is needed
        // for the stop to be due.
        if (playing) f.player.status[2] = 1;
        f.player.clearLog();
        QStringList heard;
        // Sender and receiver live in the same thread, so the connection is direct and the lambda
        // runs inside trigger(), before the picker goes on.
        connect(&b.picker, &LessonPicker::lessonChosen, &b.picker, [&](const QString& lesson) {
            // By now the page's field, its label and the setting all hold the pick, and the
            // sound has not been stopped yet.
            heard << lesson << b.Lesson << b.label->text()
                  << f.ctx->settings().readString(QStringLiteral("WordFX"),
                                                  QStringLiteral("Lesson"), QString())
                  << f.player.log.join(QLatin1Char(','));
        });
        QAction* item = b.menu.actions()[index];
        const QString lesson = item->text();
        item->trigger();
        // The fifth entry is the joined player log. An empty log joins to an empty string; had the
        // stop come first, it would read "stop 2".
        QCOMPARE(heard, (QStringList{lesson, lesson, lesson, lesson, QString()}));
        QCOMPARE(checkedCaptions(b.menu), QStringList{lesson});
        QVERIFY(b.menu.menuAction()->isChecked());
        QCOMPARE(f.player.log, playing ? QStringList{"stop 2"} : QStringList{});
    }

    void onlyLessonItemsArePicks() {
        AppFixture f;
        f.start();
        PickerBench b(f, LessonPicker::LessonList::Words, QStringLiteral("Velaro第1课"));
        b.picker.fillMenu(b.menu);
        QSignalSpy chosen(&b.picker, &LessonPicker::lessonChosen);
        // Has the caption of a real lesson but was not put in the menu by the picker, so a
        // matching text alone must not count as a pick.
        QAction stranger(QStringLiteral("Velaro第2课"));
        b.picker.Select_MenuItemsClick(&stranger);
        // A null action has to be ignored as well, without a signal or a change of lesson.
        b.picker.Select_MenuItemsClick(nullptr);
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(b.Lesson, QString("Velaro第1课"));
        QCOMPARE(checkedCaptions(b.menu), QStringList{"Velaro第1课"});
    }

    void todaysReviewLeadsTheMenuAndIsPickedByItsName_data() {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<bool>("leadChecked");
        QTest::newRow("on a lesson") << "Velaro第2课" << false;
        QTest::newRow("on today's review") << "今日复习" << true;
    }
    // Follows the extra entry through its life: placed first, count refreshed at each opening,
    // picked under its fixed name, and dropped when it has no caption.
    void todaysReviewLeadsTheMenuAndIsPickedByItsName() {
        QFETCH(QString, lesson);
        QFETCH(bool, leadChecked);
        AppFixture f;
        f.start();
        PickerBench b(f, LessonPicker::LessonList::Words, lesson);
        int due = 4;
        // Captures due by reference, so a later change of the variable shows up the next time the
        // picker asks. With due at 4 it returns 今日复习（4） and true.
        const auto entry = [&due] {
            return LessonPicker::LeadingEntry{QStringLiteral("今日复习（%1）").arg(due), due > 0};
        };
        b.picker.setLeadingEntry(QStringLiteral("今日复习"), entry, config::WordFX.TodayReview);
        b.picker.fillMenu(b.menu);
        QCOMPARE(captions(b.menu),
                 (QStringList{"今日复习（4）", "", "Velaro第1课", "Velaro第2课", "Velaro第3课"}));
        QCOMPARE(b.menu.actions()[0]->isChecked(), leadChecked);
        // Index 0 is the review and index 1 the gap, so the lessons start at index 2 and index 3
        // is Velaro第2课. Exactly one of the two is checked in either row.
        QCOMPARE(b.menu.actions()[3]->isChecked(), !leadChecked);
        // The count is asked afresh each time the menu opens; none due: shown, not offered.
        for (int n : {1, 0, 2}) {
            due = n;
            // Emitting the signal by hand takes the place of opening the menu, so no popup has to
            // appear on the screen.
            emit b.menu.aboutToShow();
            QCOMPARE(b.menu.actions()[0]->text(), QStringLiteral("今日复习（%1）").arg(n));
            QCOMPARE(b.menu.actions()[0]->isEnabled(), n > 0);
        }
        QSignalSpy chosen(&b.picker, &LessonPicker::lessonChosen);
        b.menu.actions()[0]->trigger();
        // The signal carries the fixed name, not the caption with its count, which by now is
        // 今日复习（2）. The value() calls return an empty result instead of reading out of range if
        // nothing was emitted.
        QCOMPARE(chosen.value(0).value(0).toString(), QString("今日复习"));
        QCOMPARE(b.label->text(), QString("今日复习"));
        // The pick is stored beside the lesson, which stays the last lesson picked.
        SettingsFile& s = f.ctx->settings();
        QVERIFY(s.readBool(QStringLiteral("WordFX"), QStringLiteral("TodayReview"), false));
        QVERIFY(s.readString(QStringLiteral("WordFX"), QStringLiteral("Lesson"), {}) != "今日复习");
        // No caption, no entry.
        b.picker.setLeadingEntry(
            QStringLiteral("今日复习"), [] { return LessonPicker::LeadingEntry{}; },
            config::WordFX.TodayReview);
        // The new entry takes effect with the next fill; the gap that followed the old one goes
        // with it.
        b.picker.fillMenu(b.menu);
        QCOMPARE(captions(b.menu), (QStringList{"Velaro第1课", "Velaro第2课", "Velaro第3课"}));
    }

    void loadReadsTheStoredLessonIntoThePage_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("stored") << "Velaro第3课"
                                << "Velaro第3课";
        // A null string, unlike an empty one, makes the test skip the write, so load() has to fall
        // back to the first lesson.
        QTest::newRow("never stored") << QString() << "Velaro第1课";
    }
    void loadReadsTheStoredLessonIntoThePage() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        AppFixture f;
        f.start();
        if (!stored.isNull())
            f.ctx->settings().writeString(QStringLiteral("Probe"), QStringLiteral("Lesson"),
                                          stored);
        PickerBench b(f, LessonPicker::LessonList::Words, QString());
        // Replaces the WordFX key given to the constructor; the value written above is under the
        // section Probe, so load() finds it just after this call.
        b.picker.setStore(kProbeLesson);
        b.picker.load();
        // The bench starts with an empty lesson, so the value seen here can have come from load()
        // alone.
        QCOMPARE(b.Lesson, shown);
        QCOMPARE(b.label->text(), shown);
    }

    void theHintPointsAtTheLabel() {
        AppFixture f;
        f.start();
        PickerBench b(f, LessonPicker::LessonList::Words, QStringLiteral("Velaro第1课"));
        b.page.resize(400, 100);
        b.label->setGeometry(100, 10, 90, 24);
        b.picker.showHint();
        QCOMPARE(f.dialogs.balloons.size(), 1);
        QCOMPARE(f.dialogs.balloons[0].text, QString("点击这里，选择学习课程！"));
        // The balloon points 30 pixels into the label at its top edge: with the label at (100, 10)
        // that is (130, 10) on the page, before the change to screen coordinates.
        QCOMPARE(f.dialogs.balloons[0].pos, b.label->mapToGlobal(QPoint(30, 0)));
    }

    void anUnreadableCourseGivesAnEmptyMenuAndAReport() {
        AppFixture f(false);
        f.start();
        PickerBench b(f, LessonPicker::LessonList::Words, QStringLiteral("Velaro第1课"));
        // A stale item from an earlier fill must not stay behind when the lesson list cannot be
        // read, as it could otherwise still be picked.
        b.menu.addAction(QStringLiteral("Velaro第9课"));
        b.picker.fillMenu(b.menu);
        QVERIFY(b.menu.actions().isEmpty());
        QCOMPARE(f.dialogs.shown.size(), 1);
    }
};

QTEST_MAIN(TestLessonPicker)
#include "tst_lessonpicker.moc"
