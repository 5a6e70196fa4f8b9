/*
 * Implements the read-only data-aware controls. Each control connects to its data source's
 * stateChange and dataChange signals and reads its field again through currentFieldText, so every
 * display follows the query's current row. The grid works in both directions: when the user moves
 * the current cell, the model activates that query row, and when the query moves, followQuery
 * repositions the grid. The following_ flag stops the second direction from feeding back into the
 * first.
 */
#include "windows/dbcontrols.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTextDocument>

namespace cx::windows {

// Precondition: source must have a data set, because dataSet() is dereferenced directly. A field
// the query lacks yields an empty string instead of an error.
QString currentFieldText(const data::DataSource *source, const QString &field)
{
    const data::Query *q = source->dataSet();
    return q->hasField(field) ? q->fieldText(field) : QString();
}

void showsStoreText(QLabel *label)
{
    // A value that looks like markup (an imported collection's "<img src=…>")
    // is shown as the characters it is and never loads anything.
    label->setTextFormat(Qt::PlainText);
}

QString storeTextHint(const QString &text)
{
    // Hints have no plain-text switch: text Qt would take for markup goes
    // as markup that shows it literally.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap) : text;
}

namespace {

// The row indicator: the vertical header shows a mark on the current row only.
class IndicatorModel : public data::QueryTableModel {
public:
    using QueryTableModel::QueryTableModel;
    // In the vertical header only the DisplayRole of the current query row returns the mark. Every
    // other vertical role returns an empty QVariant, so the header shows no row numbers.
    // Horizontal header data still comes from the base model's column titles.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Vertical) {
            if (role == Qt::DisplayRole)
                return section == source()->dataSet()->currentRow() ? QStringLiteral("▶") : QString();
            return QVariant();
        }
        return QueryTableModel::headerData(section, orientation, role);
    }
};

// Only field and title pass to the model. The width is applied by the view in the TDBGrid
// constructor, matched by index.
QVector<data::QueryTableModel::Column> modelColumns(const QVector<TDBGrid::Column> &columns)
{
    QVector<data::QueryTableModel::Column> out;
    for (const auto &c : columns)
        out.push_back({c.field, c.title});
    return out;
}

} // namespace

TDBGrid::TDBGrid(data::DataSource *source, const QVector<Column> &columns, QWidget *parent)
    : QTableView(parent), model_(new IndicatorModel(source, modelColumns(columns), this))
{
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    // Row height is the font height plus 4, so a 15-pixel font gives 19-pixel rows. The minimum
    // section size of 1 keeps the header's own minimum from overriding that default.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setFixedWidth(12);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(true);
    // Column i of the model is columns[i], so each width lands on its own column.
    for (int i = 0; i < columns.size(); ++i)
        setColumnWidth(i, columns.at(i).width);
    connect(source, &data::DataSource::stateChange, this, &TDBGrid::followQuery);
    connect(source, &data::DataSource::dataChange, this, &TDBGrid::followQuery);
}

void TDBGrid::setIndicator(bool on) { verticalHeader()->setVisible(on); }

// The base class runs first so the view's state is current. Only moves that do not come from
// followQuery push the row into the query. Without the following_ check, the setCurrentIndex call
// inside followQuery would activate the row again and raise the source's signals a second time.
void TDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (!following_ && current.isValid())
        model_->activateRow(current.row());
}

void TDBGrid::followQuery()
{
    // A row below 0 (query closed or empty) leaves the grid's current cell and selection
    // untouched.
    const int row = model_->source()->dataSet()->currentRow();
    following_ = true;
    if (row >= 0) {
        // Keeps the user's current column. With no current index, column() is -1 and becomes 0.
        const QModelIndex at = model_->index(row, std::max(0, currentIndex().column()));
        // setCurrentIndex runs only when the row actually differs. selectRow and scrollTo always
        // run, so the highlight and visibility are restored even when the cell already matched.
        if (currentIndex().row() != row)
            setCurrentIndex(at);
        selectRow(row);
        scrollTo(at);
    }
    following_ = false;
    // The indicator mark is computed at paint time from the query's current row, so the header
    // viewport is repainted to move the mark.
    verticalHeader()->viewport()->update();
}

TDBText::TDBText(data::DataSource *source, const QString &field, QWidget *parent)
    : QLabel(parent), source_(source), field_(field)
{
    showsStoreText(this);
    connect(source, &data::DataSource::stateChange, this, &TDBText::refresh);
    connect(source, &data::DataSource::dataChange, this, &TDBText::refresh);
    refresh();
}

void TDBText::refresh() { setText(currentFieldText(source_, field_)); }

void TDBText::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Emits clicked only for a left-button release inside the label's rectangle. A press dragged
    // off the label does not click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

TDBMemo::TDBMemo(data::DataSource *source, const QString &field, QWidget *parent)
    : QPlainTextEdit(parent), source_(source), field_(field)
{
    setReadOnly(true);
    connect(source, &data::DataSource::stateChange, this, &TDBMemo::refresh);
    connect(source, &data::DataSource::dataChange, this, &TDBMemo::refresh);
    refresh();
}

void TDBMemo::holdOnly()
{
    // Hidden first, then set to no wrap, so the memo never lays out wrapped lines for a large
    // field.
    hide();
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

void TDBMemo::refresh()
{
    const QString text = currentFieldText(source_, field_);
    // Both source signals can fire for the same row. Comparing with the shown text means
    // contentChanged is emitted once per real change, not once per signal.
    if (text == toPlainText())
        return;
    setPlainText(text);
    emit contentChanged();
}

TDBEdit::TDBEdit(data::DataSource *source, const QString &field, QWidget *parent)
    : QLineEdit(parent), source_(source), field_(field)
{
    setReadOnly(true);
    connect(source, &data::DataSource::stateChange, this, &TDBEdit::refresh);
    connect(source, &data::DataSource::dataChange, this, &TDBEdit::refresh);
    refresh();
}

void TDBEdit::refresh() { setText(currentFieldText(source_, field_)); }

} // namespace cx::windows
