#include "converter/OutputSheet.h"

#include "converter/FieldText.h"
#include "workbook/Formula.h"
#include "workbook/FormulaEvaluator.h"

namespace pekova {
namespace {

constexpr int mostTitles = 100;
constexpr int firstFormulaRow = 1;
constexpr double millisecondsInDay = 24 * 60 * 60 * 1000;

/// In the order of ComputedType.
const QString computedFormats[] = {QString(), dateNumberFormat, u"@"_s, u"0"_s};

void put(std::vector<Cell>& row, int column, Cell cell)
{
    row.resize(std::max<std::size_t>(row.size(), column + 1));
    row[column] = std::move(cell);
}

void addComputedColumn(CellRows& rows, int column, const ComputedColumn& computed, bool withName)
{
    // What does not begin with "=" is a constant for every row.
    Cell cell = typedCell(computed.formula);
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

Cell typedCell(const QString& text)
{
    if (text.isEmpty())
        return {};
    if (const auto number = numberInField(text))
        return {*number};
    const auto moment = dateInField(text);
    if (!moment || !dateOfSerial(dateSerial(moment->date)))
        return {text};
    if (!moment->time)
        return Cell::ofDate(moment->date);
    return {dateSerial(moment->date) + moment->time->msecsSinceStartOfDay() / millisecondsInDay,
            dateNumberFormat + u" hh:mm"_s};
}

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
