// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QueryTableModel.h"

#include "Query.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QTableView>

namespace velaro {

namespace {

// The record numbers down the side of the grid. Qt's header measures up to 200 of its sections
// for its size after every reset of the model (each load of a part); the numbers differ only in
// their digits, so the first and the last (the widest) say the same at a fraction of the cost.
class RecordNumberHeader : public QHeaderView {
public:
    explicit RecordNumberHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

    QSize sizeHint() const override {
        const int n = count();
        // With no sections there is no first or last one to measure.
        if (n == 0) return QSize(0, 0);
        return sectionSizeFromContents(logicalIndex(0))
            .expandedTo(sectionSizeFromContents(logicalIndex(n - 1)));
    }
};

}  // namespace

// The model keeps a reference, so the query must outlive its use here. Changed rows cause a full
// reload, while a cursor move just shifts the selection. The reload at the end picks up a query
// that is already open.
QueryTableModel::QueryTableModel(Query& query, QObject* parent)
    : QAbstractTableModel(parent), query_(query) {
    connect(&query_, &Query::dataReset, this, &QueryTableModel::reload);
    connect(&query_, &Query::rowsChanged, this, &QueryTableModel::reload);
    connect(&query_, &Query::afterScroll, this, &QueryTableModel::followCursor);
    reload();
}

void QueryTableModel::setColumns(const QList<Column>& columns) {
    columns_ = columns;
    reload();
}

// Rebuilds two parallel lists of equal length. A field the query lacks, or any configured field
// while the query is closed, keeps its place with index -1, so the titles stay put.
void QueryTableModel::resolveFields() {
    fieldIndexes_.clear();
    shownTitles_.clear();
    if (columns_.isEmpty()) {
        const QStringList names = query_.isOpen() ? query_.fieldNames() : QStringList();
        for (int i = 0; i < names.size(); ++i) {
            fieldIndexes_.append(i);
            shownTitles_.append(names[i]);
        }
        return;
    }
    for (const Column& c : columns_) {
        fieldIndexes_.append(query_.isOpen() ? query_.fieldIndex(c.field) : -1);
        shownTitles_.append(c.title);
    }
}

void QueryTableModel::reload() {
    beginResetModel();
    resolveFields();
    // The count is taken between begin and end of the reset, so the view never sees it change
    // outside one, even if the query already has a different number of records.
    rows_ = query_.isOpen() ? query_.recordCount() : 0;
    endResetModel();
    // A reset forgets the view's current row; put it back on the cursor.
    followCursor();
}

int QueryTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int QueryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(shownTitles_.size());
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ || index.column() >= fieldIndexes_.size())
        return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: {
            const QVariant v = query_.fieldValue(index.row(), fieldIndexes_[index.column()]);
            // Binary fields are shown as blank cells, not as bytes turned into text.
            if (!v.isValid() || v.typeId() == QMetaType::QByteArray) return {};
            return v.toString();
        }
        case Qt::FontRole:
            // columns_ is empty when the query's own fields are shown, so the bound must be
            // checked before the font is looked up.
            if (index.column() < columns_.size() && columns_[index.column()].font)
                return *columns_[index.column()].font;
            return {};
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical) return section + 1;  // the record number
    if (section >= 0 && section < shownTitles_.size()) return shownTitles_[section];
    return {};
}

Qt::ItemFlags QueryTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// A null view just releases the current one. The old connections go first, so that taking the
// model away from the old view cannot move the cursor.
void QueryTableModel::attachView(QTableView* view) {
    for (const auto& c : viewConnections_) disconnect(c);
    viewConnections_.clear();
    if (view_) {
        view_->viewport()->removeEventFilter(this);
        if (view_->model() == this) view_->setModel(nullptr);
    }
    view_ = view;
    if (!view) return;

    view->setModel(this);
    // A view attached again keeps the header it already has.
    if (!dynamic_cast<RecordNumberHeader*>(view->verticalHeader()))
        view->setVerticalHeader(new RecordNumberHeader(view));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setVisible(true);
    view->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would listen to the old one.
    viewConnections_ << connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged,
                                this, [this](const QModelIndex& current, const QModelIndex&) {
                                    if (current.isValid()) moveCursorTo(current.row());
                                });
    view->viewport()->installEventFilter(this);
    viewConnections_ << connect(view, &QAbstractItemView::clicked, this,
                                [this](const QModelIndex& index) {
                                    // With row 4 current, a press on row 7 leaves rowAtPress_ at
                                    // 4, so the click on 7 emits nothing; a second click on 7
                                    // does.
                                    if (index.isValid() && index.row() == rowAtPress_)
                                        emit currentRowClicked();
                                });
    followCursor();
}

bool QueryTableModel::eventFilter(QObject* watched, QEvent* event) {
    // Seen before the view handles the press, which may move the current row.
    if (event->type() == QEvent::MouseButtonPress && view_ && watched == view_->viewport())
        rowAtPress_ = view_->currentIndex().isValid() ? view_->currentIndex().row() : -1;
    return QAbstractTableModel::eventFilter(watched, event);
}

// Rows count from 0 and records from 1, so row 0 is record 1. Being on the record already is not a
// move, and the query is left alone.
void QueryTableModel::moveCursorTo(int row0) {
    if (syncing_ || !query_.isOpen() || row0 < 0 || row0 >= query_.recordCount()) return;
    if (query_.recNo() == row0 + 1) return;
    // While this is set, the afterScroll that the move may raise returns at once from
    // followCursor. The guard restores the flag however the function is left.
    const QScopedValueRollback guard(syncing_, true);
    query_.setRecNo(row0 + 1);
}

void QueryTableModel::followCursor() {
    if (!view_ || syncing_) return;
    QItemSelectionModel* selection = view_->selectionModel();
    if (!selection) return;
    const int row = query_.isOpen() ? query_.recNo() - 1 : -1;
    // Selecting the row raises currentRowChanged, which leads to moveCursorTo; the flag stops it
    // there, so the two directions cannot chase each other.
    const QScopedValueRollback guard(syncing_, true);
    // Compared with rows_, the count the view knows, since the query may already differ. A cursor
    // outside it clears the selection.
    if (row < 0 || row >= rows_) {
        selection->clear();
    } else {
        // Keeps the current column, so that following the cursor does not scroll the grid
        // sideways. No current cell gives -1, raised to 0; column 5 in a grid that now has three
        // columns becomes 2. With no columns the target is invalid and nothing is selected.
        const int column = qMax(0, selection->currentIndex().column());
        const QModelIndex target = index(row, qMin(column, qMax(0, columnCount() - 1)));
        if (target.isValid()) {
            selection->setCurrentIndex(
                target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            view_->scrollTo(target);
        }
    }
}

}  // namespace velaro
