#include "printing/ListPrint.h"

#include "core/Amounts.h"
#include "core/Services.h"
#include "printing/PrintOptions.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QFileInfo>

namespace pekova {

namespace {

constexpr double shortSideShare = 0.80;
constexpr double longSideShare = 0.86;
constexpr int portraitLines = 37;
constexpr int landscapeLines = 23;

QColor colorOf(const QVariant& role, const QColor& fallback)
{
    if (role.typeId() == QMetaType::QBrush)
        return role.value<QBrush>().style() == Qt::NoBrush ? fallback : role.value<QBrush>().color();
    return role.value<QColor>().isValid() ? role.value<QColor>() : fallback;
}

PrintCell cellOf(const QModelIndex& index, ListColumn::Content content, bool useColors, bool useBackground)
{
    PrintCell cell{index.data().toString()};
    if (content != ListColumn::Content::Text) {
        if (const auto amount = parseAmount(cell.text))
            cell.text = printedAmount(*amount);
        cell.foreground = content == ListColumn::Content::Income ? printedIncomeColor : printedExpenseColor;
        return cell;
    }
    if (cell.text.isEmpty() && index.data(Qt::CheckStateRole).toInt() == Qt::Checked)
        cell.text = u"V"_s;
    if (useColors) {
        cell.foreground = colorOf(index.data(Qt::ForegroundRole), Qt::black);
        if (useBackground)
            cell.background = colorOf(index.data(Qt::BackgroundRole), {});
        else if (cell.foreground == Qt::white)
            cell.foreground = Qt::black;
    }
    return cell;
}

} // namespace

PrintTable listTable(const QAbstractItemModel& model, const ListPrint& list, Services services, Paper paper)
{
    PrintTable table;
    table.printedAt = services.clock.now();
    table.title = QFileInfo(list.filePath).completeBaseName();
    table.subTitle = list.title;

    const double listWidth =
        list.width == ListPrint::Width::ShortSide ? paper.width * shortSideShare : paper.height * longSideShare;
    int totalWidth = 0;
    for (const ListColumn& column : list.columns) {
        table.columns.push_back({model.headerData(column.column, Qt::Horizontal).toString(),
                                 int(roundHalfEven(listWidth * column.percent / 100))});
        totalWidth += table.columns.back().width;
    }
    const bool isPortrait = totalWidth < paper.width * shortSideShare;
    table.setup = {.orientation = isPortrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                   .printsBackgrounds = PrintOptions::load(services.settings).mustPrintBGColors,
                   .paper = paper};
    table.linesPerPage = lineBudget(isPortrait ? portraitLines : landscapeLines, table.title);

    const QSet<int> hidden(list.hiddenRows.begin(), list.hiddenRows.end());
    for (int row = 0; row < model.rowCount(); ++row) {
        if (hidden.contains(row))
            continue;
        PrintRow& printed = table.rows.emplace_back();
        for (const ListColumn& column : list.columns)
            printed.cells.push_back(cellOf(model.index(row, column.column), column.content, list.useCellColors,
                                           table.setup.printsBackgrounds));
    }
    return table;
}

} // namespace pekova
