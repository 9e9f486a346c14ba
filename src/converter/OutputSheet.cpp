#include "converter/OutputSheet.h"

#include "workbook/Formula.h"
#include "workbook/FormulaEvaluator.h"
#include "workbook/TypedInput.h"

namespace pekova {
namespace {

constexpr int mostTitles = 100;
constexpr int firstFormulaRow = 1;

/// In the order of ComputedType.
const QString computedFormats[] = {QString(), dateNumberFormat, textNumberFormat, u"0"_s};

void put(std::vector<SheetCell>& row, int column, SheetCell cell)
{
    row.resize(std::max<std::size_t>(row.size(), column + 1));
    row[column] = std::move(cell);
}

void addComputedColumn(CellRows& rows, int column, const ComputedColumn& computed, bool withName)
{
    // What does not begin with "=" is a constant for every row.
    SheetCell cell = typedCell(computed.formula);
    if (const QString text = computed.formula.trimmed(); text.startsWith(u'='))
        cell.formula = std::make_shared<const Formula>(text, CellPlace{firstFormulaRow, column});
    if (computed.type != ComputedType::None)
        cell.numberFormat = computedFormats[static_cast<int>(computed.type)];

    if (withName)
        put(rows.front(), column, {computed.fieldName});
    for (std::size_t row = firstFormulaRow; row < rows.size(); ++row)
        put(rows[row], column, cell);
}

} // namespace

void completeSheet(CellRows& rows, int width, const Job& job, Titles titles, QDate today)
{
    if (job.titleRow)
        rows.emplace(rows.begin());
    int fullWidth = width;
    for (int index = 0; index < std::ssize(job.computed); ++index) {
        if (!job.computed[index].isEmpty()) {
            addComputedColumn(rows, width + index, job.computed[index], !job.titleRow);
            fullWidth = width + index + 1;
        }
    }
    const int titleCount = job.titleRow ? std::min(titles == Titles::OverData ? width : fullWidth, mostTitles) : 0;
    for (int column = 0; column < titleCount; ++column)
        put(rows.front(), column, {double(column + 1)});
    if (fullWidth > width)
        recalculate(rows, today);
}

} // namespace pekova
