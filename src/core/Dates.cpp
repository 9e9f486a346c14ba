#include "core/Dates.h"

#include <QCalendar>

#include <array>

namespace pekova {
namespace {

QString dayMonthYear(QDate date, int yearDigits)
{
    // QDate::toString parses its pattern at every call, which a long ledger feels.
    const auto [year, month, day] = QCalendar().partsFromDate(date);
    QString text(6 + yearDigits, u'/');
    const auto put = [&text](int at, int digits, int value) {
        for (int place = at + digits - 1; place >= at; --place, value /= 10)
            text[place] = char16_t(u'0' + value % 10);
    };
    put(0, 2, day);
    put(3, 2, month);
    put(6, yearDigits, year);
    return text;
}

struct Field {
    int value = 0;
    int digits = 0;
};

std::optional<std::array<Field, 3>> threeNumbers(QStringView text)
{
    std::array<Field, 3> fields;
    std::size_t current = 0;
    for (const QChar c : text) {
        Field& field = fields[current];
        if (c >= u'0' && c <= u'9' && field.digits < 4)
            field = {field.value * 10 + c.digitValue(), field.digits + 1};
        else if (!QStringView(u"/.-").contains(c) || field.digits == 0 || ++current == fields.size())
            return {};
    }
    return fields.back().digits > 0 ? std::optional(fields) : std::nullopt;
}

} // namespace

QString formatDate(OptionalDate date)
{
    return date && date->isValid() ? dayMonthYear(*date, 4) : QString();
}

QString formatDateShort(OptionalDate date)
{
    return date && date->isValid() ? dayMonthYear(*date, 2) : QString();
}

OptionalDate parseDate(QStringView text)
{
    const auto fields = threeNumbers(text.trimmed());
    if (!fields)
        return {};
    auto [day, month, year] = *fields;
    if (day.digits == 4)
        std::swap(day, year);
    if (year.digits == 3)
        return {};
    if (year.digits <= 2)
        year.value += year.value < 50 ? 2000 : 1900;
    const QDate date(year.value, month.value, day.value);
    return date.isValid() ? OptionalDate(date) : std::nullopt;
}

QChar getHebrewWeekdayLetter(QDate date)
{
    return u"אבגדהוש"[date.dayOfWeek() % 7];
}

} // namespace pekova
