/*
 * Shows chosen fields of a DataSource's query as a table with titled columns. Each column's result
 * index is looked up in reset(), which runs at construction and on every stateChange, so opening
 * or closing the query rebuilds the view. Cells read the query directly, and activating a row
 * moves the query's current row.
 */
#include "data/querymodel.h"

namespace cx::data {

QueryTableModel::QueryTableModel(DataSource *source, QVector<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), source_(source), columns_(std::move(columns))
{
    connect(source, &DataSource::stateChange, this, &QueryTableModel::reset);
    reset();
}

void QueryTableModel::reset()
{
    beginResetModel();
    // A field missing from the result caches -1, which cell() turns into empty text rather than an
    // error.
    fieldColumns_.clear();
    for (const Column &c : columns_)
        fieldColumns_ << source_->dataSet()->fieldIndex(c.field);
    endResetModel();
}

int QueryTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : source_->dataSet()->recordCount();
}

int QueryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant QueryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    // value() yields -1 for a column past the cache, giving an empty cell.
    return source_->dataSet()->cell(index.row(), fieldColumns_.value(index.column(), -1));
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_.size())
        return QVariant();
    return columns_.at(section).title;
}

void QueryTableModel::activateRow(int row) { source_->dataSet()->setCurrentRow(row); }

} // namespace cx::data
