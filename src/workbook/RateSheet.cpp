#include "workbook/RateSheet.h"

#include "core/Amounts.h"
#include "core/Dates.h"
#include "platform/Failure.h"
#include "workbook/SheetReader.h"

namespace pekova {

namespace {

/// The rate as the sheet gives it; an empty cell gives none.
std::optional<double> rateIn(const SheetCell& cell, TextRates texts, QDate date, const QString& currency)
{
    if (const double* number = std::get_if<double>(&cell.value))
        return *number;
    const QString text = cell.text().trimmed();
    if (text.isEmpty())
        return {};
    if (const auto number = parseAmount(text); number || texts == TextRates::AreNone)
        return number;
    throw Failure(u"שער %1 ליום %2 אינו מספר: \"%3\""_s.arg(currency, formatDate(date), text));
}

OptionalDate dateIn(const SheetCell& cell)
{
    const QString* text = std::get_if<QString>(&cell.value);
    return text ? parseDate(text->trimmed()) : cell.date();
}

} // namespace

std::vector<DayRates> readRatesSheet(const QString& path, int firstDataRow, TextRates texts)
{
    const UsedRange sheet = readFirstSheet(path);
    std::map<size_t, int> columnOfCurrency;
    for (int column = 1; column < sheet.width; ++column) {
        const QString header = cellAt(sheet.rows, 0, column).text();
        for (size_t currency = 0; currency < rateColumns.size(); ++currency) {
            if (header == rateColumns[currency].header)
                columnOfCurrency.emplace(currency, column);
        }
    }

    std::vector<DayRates> days;
    for (int row = firstDataRow - 1; row < int(sheet.rows.size()); ++row) {
        const OptionalDate date = dateIn(cellAt(sheet.rows, row, 0));
        if (!date)
            continue;
        DayRates& day = days.emplace_back(DayRates{*date});
        for (const auto& [currency, column] : columnOfCurrency)
            day.rates[currency] = rateIn(cellAt(sheet.rows, row, column), texts, *date, rateColumns[currency].header);
    }
    return days;
}

bool hasRates(const std::vector<DayRates>& days)
{
    return std::ranges::any_of(days, [](const DayRates& day) { return day.rates != DayRates().rates; });
}

} // namespace pekova
