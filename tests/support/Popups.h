#pragma once

#include "drilldown/ui/GridDialog.h"
#include "ledger/CellText.h"
#include "ledger/ui/GridView.h"
#include "support/Grids.h"

#include <QScreen>

namespace pekova::test {

/// An open drill-down window, as its user sees it. Header only, because few tests link it.
struct Popup {
    GridDialog& window;

    GridView& grid() const { return child<GridView>(window, "msfgMain"); }
    /// The column's cells, with "|" between them.
    QString texts(LedgerColumn column) const
    {
        QStringList cells;
        for (int row = 0; row < grid().model()->rowCount(); ++row)
            cells.push_back(cellText(grid(), row, toInt(column)));
        return cells.join(u'|');
    }
    /// Whole rows of lines that the grid has room for.
    int rowsShown() const { return grid().viewport()->height() / GridView::rowPixels; }
    QString text(const QString& name) const { return textOf(window, name); }
    /// The names of the task buttons that can be pressed.
    QString commands() const
    {
        QStringList names;
        for (const QAbstractButton* button : child(window, "frameGeneralTaskpane").findChildren<QAbstractButton*>()) {
            if (button->isEnabled())
                names << button->objectName().sliced(4);
        }
        return names.join(u' ');
    }
    GridView& strip(int index) const { return child<GridView>(window, u"msfgBudget%1"_s.arg(index)); }
    /// The expenses of the two budget strips.
    QString strips() const
    {
        return cellText(strip(0), 0, toInt(LedgerColumn::Out)) + u'|' + cellText(strip(1), 0, toInt(LedgerColumn::Out));
    }

    void select(int row, LedgerColumn column) const { clickCell(grid(), row, toInt(column)); }
    void enter(int row, LedgerColumn column, const QString& keys) const
    {
        select(row, column);
        type(window, keys);
    }
    void click(const QString& name) const { test::click(window, name); }
};

inline void expectPopup(std::function<void(Popup)> script)
{
    expectDialog("frmGridDialog", [script](QWidget& dialog) { script({dynamic_cast<GridDialog&>(dialog)}); });
}

} // namespace pekova::test
