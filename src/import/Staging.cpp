#include "import/Staging.h"

#include "classification/Classification.h"
#include "core/Texts.h"
#include "import/MappedRow.h"

namespace pekova {
namespace {

constexpr int longestDetail = 100;
constexpr int longestComment = 150;
constexpr int longestAccount = 40;
constexpr int longestFilterField = 50;
constexpr int rowsPerProgressStep = 250;

const QString blank = u" "_s;

bool passes(const RowFilter& filter, const MappedRow& row)
{
    using enum FilterType;
    if (filter.type == None || (filter.type < Empty && filter.value.isEmpty()))
        return true;
    const QString field = row.text(filter.column).left(longestFilterField);
    if (filter.type >= Empty)
        return field.isEmpty() == (filter.type == Empty);

    const QString values = fixQuotes(filter.value);
    if (filter.type == Equals || filter.type == Differs)
        return values.split(u';').contains(field, Qt::CaseInsensitive) == (filter.type == Equals);
    // An empty value, as after a closing semicolon, is in every field.
    const auto isInField = [&](const QString& part) { return field.contains(part, Qt::CaseInsensitive); };
    return std::ranges::any_of(values.split(u';'), isInField) == (filter.type == Contains);
}

bool isOfAccount(const ImportDefinition& definition, const MappedRow& row)
{
    return definition.account.isEmpty() ||
           comparable(row.text(definition.fldAccount).left(longestAccount)) == comparable(definition.account);
}

/// What the row gives to one side; nothing when its cell is no number.
std::optional<double> amountFor(Side which, const ImportDefinition& definition, const MappedRow& row)
{
    const ImportSide& side = definition.side(which);
    const auto amount = side.isImported ? row.amount(side.column) : 0;
    if (!amount || *amount == 0)
        return amount;
    if (definition.income.column != definition.expense.column)
        return side.isInverted ? -*amount : *amount;
    const auto takesNegatives = which == Side::Income ? NegativeValues::AreIncomes : NegativeValues::AreExpenses;
    return std::max(definition.negativeValField == takesNegatives ? -*amount : *amount, 0.0);
}

void fillTexts(Line& line, const ImportDefinition& definition, const MappedRow& row)
{
    const auto orBlank = [](const QString& text) { return text.isEmpty() ? blank : text; };
    const auto textOr = [&](MappedColumn column, const QString& fixed) { return column ? row.text(column) : fixed; };
    line.confirm = orBlank(textOr(definition.fldConfirm, definition.constConfirm).trimmed());
    line.uniqueId = orBlank(row.text(definition.fldUniqueId).trimmed());
    line.detail = orBlank(textOr(definition.fldDetail, definition.constDetail).left(longestDetail));
    line.comment = orBlank(row.text(definition.fldComment).left(longestComment));
}

int firstRowOf(const ImportDefinition& definition)
{
    return std::max(definition.beginFromRow, 1) - 1;
}

bool holdsDateAndNumber(const MappedRow& row, int width)
{
    bool hasDate = false;
    bool hasNumber = false;
    for (MappedColumn column{1}; column.number <= width; ++column.number) {
        hasDate = hasDate || row.date(column);
        hasNumber = hasNumber || row.amount(column).value_or(0) != 0;
    }
    return hasDate && hasNumber;
}

/// Keeps the workbook's order within a day. A line is large, so their places are sorted, and each line moves once.
void sortByDate(std::vector<Line>& lines)
{
    if (std::ranges::is_sorted(lines, {}, &Line::date))
        return;
    std::vector<std::pair<OptionalDate, size_t>> order;
    order.reserve(lines.size());
    for (const Line& line : lines)
        order.emplace_back(line.date, order.size());
    std::ranges::sort(order);
    std::vector<Line> sorted;
    sorted.reserve(lines.size());
    for (const auto& [date, place] : order)
        sorted.push_back(std::move(lines[place]));
    lines = std::move(sorted);
}

} // namespace

QString comparable(const QString& text)
{
    return fixQuotes(text.trimmed()).toCaseFolded();
}

Line importedLine(const ImportDefinition& definition, Side which, QDate today)
{
    const ImportSide& side = definition.side(which);
    const int undefinedType = (which == Side::Income ? firstIncomeType : firstExpenseType) + 1;
    return {.kind = Kind::parse(side.kind),
            .modifDate = today,
            .uniqueId = blank,
            .comment = blank,
            .memo = noColourMemo,
            .typeNum = side.typeNum > 0 ? side.typeNum : undefinedType,
            .relate = Line::imported,
            .fileNum = definition.fileNum,
            .appTypeNum = definition.appTypeNum};
}

bool isWronglyMapped(const ImportDefinition& definition, const CellRows& rows)
{
    int transactions = 0;
    int others = 0;
    for (int index = firstRowOf(definition); index < std::ssize(rows); ++index) {
        const MappedRow row(rows, index);
        if (row.date(definition.fldDate) && amountFor(Side::Income, definition, row) &&
            amountFor(Side::Expense, definition, row))
            return false;
        if (!std::ranges::all_of(rows[index], &SheetCell::isEmpty))
            ++(holdsDateAndNumber(row, int(rows[index].size())) ? transactions : others);
    }
    return transactions > others;
}

StagedLines stageDefinitionRows(const ImportDefinition& definition, const CellRows& rows, QDate today,
                                const Progress& progress)
{
    StagedLines staged{definition};
    staged.lines.reserve(rows.size());
    for (int index = firstRowOf(definition); index < std::ssize(rows); ++index) {
        if (index % rowsPerProgressStep == 0)
            progress(percentOf(index, std::ssize(rows)));
        const MappedRow row(rows, index);
        const OptionalDate date = row.date(definition.fldDate);
        const auto in = amountFor(Side::Income, definition, row);
        const auto out = amountFor(Side::Expense, definition, row);
        if (!date || !in || !out || (*in == 0 && *out == 0))
            continue;
        if (!passes(definition.filters[0], row) || !passes(definition.filters[1], row))
            continue;
        if (*in != 0 && *out != 0) {
            ++staged.rowsWithBothAmounts;
            continue;
        }
        if (!isOfAccount(definition, row))
            continue;
        const Side side = *in != 0 ? Side::Income : Side::Expense;
        Line& line = staged.lines.emplace_back(importedLine(definition, side, today));
        line.date = line.origDate = date;
        line.refDate = row.date(definition.fldRefDate);
        line.in = *in;
        line.out = *out;
        line.ownForeColor = definition.side(side).color;
        fillTexts(line, definition, row);
    }
    sortByDate(staged.lines);
    progress(100);
    return staged;
}

} // namespace pekova
