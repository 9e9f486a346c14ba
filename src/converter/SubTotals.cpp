#include "converter/SubTotals.h"

#include "core/Amounts.h"
#include "platform/Failure.h"
#include "workbook/TypedInput.h"

#include <map>

namespace pekova {
namespace {

OptionalDate dateIn(const SheetCell& cell)
{
    if (const auto date = cell.date())
        return date;
    const QString text = cell.text().trimmed();
    if (const auto moment = dateInField(text))
        return moment->date;
    const QDate compact = QDate::fromString(text, u"yyyyMMdd");
    return compact.isValid() ? OptionalDate(compact) : std::nullopt;
}

/// A day and month that the calendar lacks, such as 31/02/2009, stand as written, in the form of a date's text.
std::optional<QString> uncheckedDateText(const QString& text)
{
    const QStringList pieces = text.split(u'/');
    if (pieces.size() < 3)
        return {};
    std::array<int, 3> numbers{};
    for (size_t index = 0; index < numbers.size(); ++index) {
        bool isNumber = false;
        numbers[index] = pieces[qsizetype(index)].toInt(&isNumber);
        if (!isNumber || numbers[index] < 0)
            return {};
    }
    auto [day, month, year] = numbers;
    if (year < 100)
        year += year < 50 ? 2000 : 1900;
    return u"%1/%2/%3"_s.arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year, 4, 10, QLatin1Char('0'));
}

qint64 agorotIn(const SheetCell& cell)
{
    if (const auto* number = std::get_if<double>(&cell.value))
        return toAgorot(*number);
    const QString text = cell.text().trimmed();
    const auto amount = text.isEmpty() ? 0 : numberInField(text);
    if (!amount)
        throw Failure(u"לא ניתן לבצע סיכום ביניים: בטור הסכום כתוב \"%1\"."_s.arg(text));
    return toAgorot(*amount);
}

} // namespace

CellRows mergeSubTotals(std::span<const std::vector<SheetCell>> rows, SubTotalColumns columns)
{
    if (std::min({columns.detail, columns.date, columns.amount}) < 0)
        throw Failure(u"לסיכום ביניים יש לבחור טור פרטים, טור תאריך וטור סכום שאין מדלגים עליהם."_s);

    // Days come first and texts of days after them, as a sheet sorts them; details are ordered without regard to case,
    // but merge only when they are the same.
    std::map<std::tuple<bool, QDate, QString, QString, QString>, qint64> sums;
    for (const auto& row : rows) {
        if (std::ranges::all_of(row, &SheetCell::isEmpty))
            continue;
        const auto cell = [&row](int column) { return column < std::ssize(row) ? row[column] : SheetCell(); };
        const QString detail = cell(columns.detail).text().trimmed();
        const SheetCell day = cell(columns.date);
        if (const auto date = dateIn(day))
            sums[{false, *date, {}, detail.toCaseFolded(), detail}] += agorotIn(cell(columns.amount));
        else if (const auto text = uncheckedDateText(day.text().trimmed()))
            sums[{true, {}, *text, detail.toCaseFolded(), detail}] += agorotIn(cell(columns.amount));
        else if (&row != &rows.front())
            throw Failure(u"לא ניתן לבצע סיכום ביניים: בטור התאריך של \"%1\" כתוב \"%2\"."_s.arg(detail, day.text()));
    }

    CellRows merged;
    for (const auto& [key, sum] : sums) {
        const auto& [isText, date, text, order, detail] = key;
        // The detail is entered as typed, like the cells of a delimited source; the date stays a text.
        merged.push_back({typedCell(detail), {isText ? text : formatDate(date)}, {fromAgorot(sum)}});
    }
    return merged;
}

} // namespace pekova
