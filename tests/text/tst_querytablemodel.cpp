// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The grid model over a Query: rows and titles, record numbers, and the view's current row and the
// query's cursor following each other.
#include "DatabaseCatalog.h"
#include "Query.h"
#include "QueryTableModel.h"
#include "WorkingTables.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace velaro;

class TestQueryTableModel : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<DatabaseCatalog> catalog_;

    // TextTemp with n rows "frase k" / "句子 k".
    std::unique_ptr<Query> textTemp(int n) {
        auto q = std::make_unique<Query>(*catalog_);
        q->setDatabaseName(DatabaseCatalog::memoryAlias());
        for (const QString& line : textTempScript()) q->addSql(line);
        q->execScript();
        q->disableControls();
        for (int k = 1; k <= n; ++k) {
            q->append();
            q->setField(QStringLiteral("JuZi"), QStringLiteral("frase %1").arg(k));
            q->setField(QStringLiteral("JuYi"), QStringLiteral("句子 %1").arg(k));
            q->post();
        }
        q->first();
        q->enableControls();
        return q;
    }

    static QList<QueryTableModel::Column> sentenceColumns() {
        return {
            {QStringLiteral("JuZi"), QStringLiteral("葡文"), QFont(QStringLiteral("Arial"), 12)},
            {QStringLiteral("JuYi"), QStringLiteral("中文"), std::nullopt}};
    }

private slots:
    void init() { catalog_ = std::make_unique<DatabaseCatalog>(dir_.path(), dir_.path()); }
    void cleanup() { catalog_.reset(); }

    void showsChosenColumnsWithRecordNumbers() {
        auto q = textTemp(3);
        QueryTableModel model(*q);
        model.setColumns(sentenceColumns());
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("葡文"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("中文"));
        QCOMPARE(model.headerData(2, Qt::Vertical).toInt(), 3);
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("frase 2"));
        QCOMPARE(model.index(2, 1).data().toString(), QStringLiteral("句子 3"));
        QCOMPARE(model.index(0, 0).data(Qt::FontRole).value<QFont>().family(),
                 QStringLiteral("Arial"));
        QVERIFY(!model.index(0, 1).data(Qt::FontRole).isValid());
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));

        // Without chosen columns every field shows under its own name.
        QueryTableModel all(*q);
        QCOMPARE(all.columnCount(), q->fieldNames().size());
        QCOMPARE(all.headerData(1, Qt::Horizontal).toString(), QStringLiteral("JuZi"));
    }

    // The record numbers down the side take the width Qt's own header would measure, from an
    // empty grid to more numbers than that header measures (it stops at 200), and after a reload.
    void recordNumbersTakeTheirOwnWidth_data() {
        QTest::addColumn<int>("rows");
        QTest::newRow("empty") << 0;
        QTest::newRow("one digit") << 9;
        QTest::newRow("two digits") << 98;
        QTest::newRow("three digits") << 250;
    }
    void recordNumbersTakeTheirOwnWidth() {
        QFETCH(int, rows);
        auto q = textTemp(rows);
        QueryTableModel model(*q);
        model.setColumns(sentenceColumns());
        QTableView view;
        model.attachView(&view);
        QTableView plain;
        plain.setModel(&model);
        QCOMPARE(view.verticalHeader()->count(), rows);
        QCOMPARE(view.verticalHeader()->sizeHint(), plain.verticalHeader()->sizeHint());
        q->append();  // one more row: a reload
        q->setField(QStringLiteral("JuZi"), QStringLiteral("mais"));
        q->post();
        QCOMPARE(view.verticalHeader()->count(), rows + 1);
        QCOMPARE(view.verticalHeader()->sizeHint(), plain.verticalHeader()->sizeHint());
    }

    // Rows appended while the query's controls are disabled reach the view in one reset when they
    // are enabled again; a closed query shows nothing.
    void followsReloadsAndClose() {
        auto q = textTemp(2);
        QueryTableModel model(*q);
        model.setColumns(sentenceColumns());
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

        q->disableControls();
        for (int k = 0; k < 5; ++k) {
            q->append();
            q->setField(QStringLiteral("JuZi"), QStringLiteral("mais"));
            q->post();
        }
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(resets.count(), 0);
        q->enableControls();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model.rowCount(), 7);

        q->close();
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.index(0, 0).data().isValid());
    }

    void viewAndCursorMoveTogether() {
        auto q = textTemp(5);
        QueryTableModel model(*q);
        model.setColumns(sentenceColumns());
        QTableView view;
        model.attachView(&view);
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QCOMPARE(view.selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(view.selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(view.verticalHeader()->isVisible());
        QCOMPARE(view.currentIndex().row(), 0);

        // Cursor -> view: the whole row becomes the selection.
        QSignalSpy scrolls(q.get(), &Query::afterScroll);
        q->setRecNo(4);
        QCOMPARE(view.currentIndex().row(), 3);
        const QModelIndexList rows = view.selectionModel()->selectedRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().row(), 3);
        QCOMPARE(scrolls.count(), 1);

        // View -> cursor: a click on a cell moves the cursor once; it is not a click on the
        // current row.
        QSignalSpy currentClicks(&model, &QueryTableModel::currentRowClicked);
        const QRect cell = view.visualRect(model.index(1, 1));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(q->recNo(), 2);
        QCOMPARE(scrolls.count(), 2);
        QCOMPARE(currentClicks.count(), 0);
        QCOMPARE(view.selectionModel()->selectedRows().first().row(), 1);

        // The keyboard moves it too.
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(q->recNo(), 3);

        // Clicking the row that is already current does not move the cursor again: it is told
        // as a click on the current row.
        const int before = scrolls.count();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          view.visualRect(model.index(2, 0)).center());
        QCOMPARE(scrolls.count(), before);
        QCOMPARE(currentClicks.count(), 1);

        // After a reload the view stands on the cursor's row again.
        q->disableControls();
        q->append();
        q->setField(QStringLiteral("JuZi"), QStringLiteral("nova"));
        q->post();
        q->setRecNo(5);
        q->enableControls();
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(view.currentIndex().row(), 4);
    }
};

QTEST_MAIN(TestQueryTableModel)
#include "tst_querytablemodel.moc"
