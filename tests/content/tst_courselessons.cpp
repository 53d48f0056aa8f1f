// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The shape of the course shared by the pages and the content builder: the lesson names, the
// lesson of a record's Lesson field, and the parts each lesson is studied in.
#include "CourseLessons.h"

#include <QTest>

using namespace velaro;

class TestCourseLessons : public QObject {
    Q_OBJECT
private slots:
    void lessonNames_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lesson");   // lessonNumber
        QTest::addColumn<int>("ofField");  // lessonOfField
        QTest::newRow("first") << "Velaro第1课" << 1 << 1;
        QTest::newRow("last") << "Velaro第20课" << 20 << 20;
        QTest::newRow("a part") << "Velaro第12课 单词9" << 0 << 12;
        QTest::newRow("beyond twenty") << "Velaro第21课" << 0 << 0;
        QTest::newRow("lesson 0") << "Velaro第0课" << 0 << 0;
        QTest::newRow("leading zero") << "Velaro第03课" << 0 << 0;
        QTest::newRow("other case") << "velaro第2课" << 0 << 0;
        QTest::newRow("full-width digit") << "Velaro第２课" << 0 << 0;
        QTest::newRow("whole-lesson item") << "全部内容" << 0 << 0;
        QTest::newRow("empty") << "" << 0 << 0;
    }
    void lessonNames() {
        QFETCH(QString, text);
        QFETCH(int, lesson);
        QFETCH(int, ofField);
        QCOMPARE(course::lessonNumber(text), lesson);
        QCOMPARE(course::lessonOfField(text), ofField);
        if (lesson > 0) QCOMPARE(course::lessonName(lesson), text);
    }

    // One lesson of each row of the pages' part tables, and the numbers outside the course.
    void partsOfALesson_data() {
        QTest::addColumn<int>("lesson");
        QTest::addColumn<int>("wordParts");
        QTest::addColumn<int>("textParts");
        QTest::newRow("1") << 1 << 0 << 3;
        QTest::newRow("2") << 2 << 0 << 4;
        QTest::newRow("3") << 3 << 3 << 3;
        QTest::newRow("9") << 9 << 2 << 2;
        QTest::newRow("12") << 12 << 9 << 2;
        QTest::newRow("13") << 13 << 0 << 2;
        QTest::newRow("16") << 16 << 2 << 0;
        QTest::newRow("20") << 20 << 0 << 0;
        QTest::newRow("0") << 0 << 0 << 0;
        QTest::newRow("21") << 21 << 0 << 0;
    }
    void partsOfALesson() {
        QFETCH(int, lesson);
        QFETCH(int, wordParts);
        QFETCH(int, textParts);
        QStringList words, texts;
        for (int k = 1; k <= wordParts; ++k) words << QStringLiteral("单词%1").arg(k);
        for (int k = 1; k <= textParts; ++k) texts << QStringLiteral("课文%1").arg(k);
        QCOMPARE(course::wordParts(lesson), words);
        QCOMPARE(course::textParts(lesson), texts);
        // A record of a part carries the lesson name, a space and the part.
        for (const QString& part : words + texts)
            QCOMPARE(course::lessonOfField(course::lessonField(lesson, part)), lesson);
    }

    void partNumbers_data() {
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("number");
        QTest::newRow("word part") << "单词9" << 9;
        QTest::newRow("text part") << "课文1" << 1;
        QTest::newRow("none") << "" << 0;
        QTest::newRow("not a part") << "全部内容" << -1;
    }
    void partNumbers() {
        QFETCH(QString, part);
        QFETCH(int, number);
        QCOMPARE(course::partNumber(part), number);
    }
};

QTEST_MAIN(TestCourseLessons)
#include "tst_courselessons.moc"
