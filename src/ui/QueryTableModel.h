// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A data grid over a Query: the rows of the query as a read-only table model, and the binding of
// a table view to the query's cursor (whole-row selection, record numbers in the indicator
// column, the selected row and the current record kept in step both ways). GUI thread only.
#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTableView>
#include <QVector>
#include <optional>

namespace velaro {

class Query;

class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;              // the query's field, matched without regard to case
        QString title;              // the column title
        std::optional<QFont> font;  // the cells' font; the view's font when absent
    };

    explicit QueryTableModel(Query& query, QObject* parent = nullptr);

    Query& query() const { return query_; }

    // The columns shown, in order. Without columns every field of the query is shown under its
    // own name.
    void setColumns(const QList<Column>& columns);
    QList<Column> columns() const { return columns_; }

    // Makes the view show this model: one whole row selected at a time, the record number of each
    // row in the vertical header, and the view's current row following the query's cursor and
    // moving it. One view at a time; attaching another releases the first.
    void attachView(QTableView* view);
    QTableView* view() const { return view_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // A click on the row that was already current when the button went down: the learner asks
    // for that row again. A click on another row only moves the cursor (the query's afterScroll
    // tells of the move), so that what a move starts is not started twice.
    void currentRowClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload();                // the query's rows were replaced or changed
    void followCursor();          // the query's cursor moved: select its row in the view
    void moveCursorTo(int row0);  // the view's current row changed: move the cursor
    void resolveFields();

    Query& query_;
    QList<Column> columns_;
    QVector<int> fieldIndexes_;  // per shown column, -1 when the query lacks the field
    QStringList shownTitles_;
    int rows_ = 0;  // rows the view knows of; changes only in reload()
    QPointer<QTableView> view_;
    QList<QMetaObject::Connection> viewConnections_;
    bool syncing_ = false;
    int rowAtPress_ = -1;  // the current row when the mouse button last went down on the view
};

}  // namespace velaro
