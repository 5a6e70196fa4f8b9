/*
 * Applies a GridLook to a TDBGrid: grid font and row height, hidden title row, box frame,
 * background palette, a styled row-indicator header, and a ColumnDelegate that gives each column
 * its own font, text colour and alignment.
 */
#include "windows/gridlook.h"

#include "windows/dbcontrols.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyledItemDelegate>

namespace cx::windows {
namespace {

class ColumnDelegate : public QStyledItemDelegate {
public:
    ColumnDelegate(QVector<GridColumnLook> columns, QObject *parent)
        : QStyledItemDelegate(parent), columns_(std::move(columns))
    {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call fills in text and roles from the model first; the column look then
        // overrides its font, alignment and text colour.
        QStyledItemDelegate::initStyleOption(option, index);
        // Columns past the end of the look's list keep the default style.
        if (index.column() < 0 || index.column() >= columns_.size())
            return;
        const GridColumnLook &look = columns_.at(index.column());
        option->font = look.font;
        // The metrics follow the font so sizing and eliding use the column font.
        option->fontMetrics = QFontMetrics(look.font);
        option->displayAlignment = look.alignment;
        option->palette.setColor(QPalette::Text, look.color);
    }

private:
    QVector<GridColumnLook> columns_;
};

} // namespace

void styleListGrid(TDBGrid *grid, const GridLook &look)
{
    grid->setFont(look.gridFont);
    // Row height is the grid font's height plus 2, e.g. 15-pixel rows for a 13-pixel font.
    grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(look.gridFont).height() + 2);
    grid->horizontalHeader()->hide();
    grid->setShowGrid(true);
    grid->setFrameShape(QFrame::Box);
    grid->setLineWidth(1);
    // The delegate is parented to the grid and deleted with it.
    grid->setItemDelegate(new ColumnDelegate(look.columns, grid));
    QPalette p = grid->palette();
    p.setColor(QPalette::Base, look.background);
    p.setColor(QPalette::Window, look.background);
    grid->setPalette(p);
    // The section's bottom border is drawn in the background colour, separating indicator cells.
    grid->verticalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: %2; "
                       "border: none; border-bottom: 1px solid %3; }")
            .arg(look.fixedColor.name(), look.fixedTextColor.name(), look.background.name()));
}

} // namespace cx::windows
