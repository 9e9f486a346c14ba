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

    // Days come first and texts of days after them, as a sheet sorts them. Within a day the details are in the order
    // of a sheet's sort, without regard to case and before their blanks are trimmed, rows of equal keys keeping the
    // order of the source; rows merge only when their trimmed details are the same.
    using Day = std::tuple<bool, QDate, QString>;
    struct Group {
        Day day;
        QString detail;
        qint64 sum = 0;
        /// The sheet's key of its first row in that order, and where the row stands.
        std::pair<QString, size_t> order;
    };
    std::vector<Group> groups;
    std::map<std::pair<Day, QString>, size_t> groupOf;
    for (size_t index = 0; index < rows.size(); ++index) {
        const auto& row = rows[index];
        if (std::ranges::all_of(row, &SheetCell::isEmpty))
            continue;
        const auto cell = [&row](int column) { return column < std::ssize(row) ? row[column] : SheetCell(); };
        const QString typed = cell(columns.detail).text();
        const QString detail = typed.trimmed();
        const SheetCell day = cell(columns.date);
        Day key;
        if (const auto date = dateIn(day))
            key = {false, *date, {}};
        else if (const auto text = uncheckedDateText(day.text().trimmed()))
            key = {true, {}, *text};
        else if (index > 0)
            throw Failure(u"לא ניתן לבצע סיכום ביניים: בטור התאריך של \"%1\" כתוב \"%2\"."_s.arg(detail, day.text()));
        else
            continue;
        const auto [at, isNew] = groupOf.try_emplace({key, detail}, groups.size());
        const std::pair order{typed.toCaseFolded(), index};
        if (isNew)
            groups.push_back({key, detail, 0, order});
        Group& group = groups[at->second];
        group.order = std::min(group.order, order);
        group.sum += agorotIn(cell(columns.amount));
    }
    std::ranges::sort(groups, {}, [](const Group& group) { return std::tie(group.day, group.order); });

    CellRows merged;
    for (const Group& group : groups) {
        const auto& [isText, date, text] = group.day;
        // The detail is entered as typed, like the cells of a delimited source; the date stays a text.
        merged.push_back({typedCell(group.detail), {isText ? text : formatDate(date)}, {fromAgorot(group.sum)}});
    }
    return merged;
}

} // namespace pekova
