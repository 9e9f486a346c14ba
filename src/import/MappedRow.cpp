#include "import/MappedRow.h"

#include "core/Texts.h"
#include "workbook/TypedInput.h"

namespace pekova {

const SheetCell& MappedRow::cell(MappedColumn column) const
{
    static const SheetCell empty;
    return column ? cellAt(rows_, row_, column.number - 1) : empty;
}

QString MappedRow::text(MappedColumn column) const
{
    const CellValue& value = cell(column).value;
    if (std::holds_alternative<CellError>(value))
        return errorCellText;
    const auto* typed = std::get_if<QString>(&value);
    const OptionalDate day = typed && !hasTwoSeparatorsOfAKind(*typed) ? std::nullopt : date(column);
    return day ? day->toString(u"yyyy/MM/dd") : fixQuotes(valueText(value));
}

OptionalDate MappedRow::date(MappedColumn column) const
{
    const auto* typed = std::get_if<QString>(&cell(column).value);
    if (!typed)
        return cell(column).date();
    const auto moment = dateInField(*typed);
    return moment ? OptionalDate(moment->date) : std::nullopt;
}

std::optional<double> MappedRow::amount(MappedColumn column) const
{
    const SheetCell& source = cell(column);
    if (source.isEmpty())
        return 0;
    if (const auto* typed = std::get_if<QString>(&source.value))
        return typed->trimmed().isEmpty() ? 0 : numberInField(*typed);
    const auto* number = std::get_if<double>(&source.value);
    return number && !source.date() ? std::optional(*number) : std::nullopt;
}

} // namespace pekova
