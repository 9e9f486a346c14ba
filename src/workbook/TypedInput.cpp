#include "workbook/TypedInput.h"

#include "core/Amounts.h"

#include <QLocale>

namespace pekova {
namespace {

constexpr double millisecondsInDay = 24 * 60 * 60 * 1000;
constexpr QChar apostrophe = u'\'';

} // namespace

std::optional<double> numberInField(QStringView text)
{
    text = text.trimmed();
    const bool isBracketed = text.startsWith(u'(') && text.endsWith(u')');
    if (isBracketed)
        text = text.sliced(1, text.size() - 2);
    if (text.startsWith(u'₪'))
        text = text.sliced(1);
    const auto number = parseAmount(text);
    return number && isBracketed ? -*number : number;
}

std::optional<FieldDate> dateInField(QStringView text)
{
    text = text.trimmed();
    const auto blank = text.indexOf(u' ');
    const auto date = parseDate(blank < 0 ? text : text.first(blank));
    if (!date)
        return {};
    if (blank < 0)
        return FieldDate{*date, {}};
    for (const QString& pattern : {u"H:mm"_s, u"H:mm:ss"_s})
        if (const QTime time = QTime::fromString(text.sliced(blank).trimmed(), pattern); time.isValid())
            return FieldDate{*date, time};
    return {};
}

bool hasTwoSeparatorsOfAKind(QStringView text)
{
    return text.count(u'/') == 2 || text.count(u'.') == 2 || text.count(u'-') == 2;
}

SheetCell typedCell(const QString& text)
{
    if (text.isEmpty())
        return {};
    if (const auto number = numberInField(text))
        return {*number};
    const auto moment = dateInField(text);
    if (!moment || !dateOfSerial(dateSerial(moment->date)))
        return {text};
    if (!moment->time)
        return SheetCell::ofDate(moment->date);
    return {dateSerial(moment->date) + moment->time->msecsSinceStartOfDay() / millisecondsInDay,
            dateNumberFormat + u" hh:mm"_s};
}

SheetCell enteredCell(const QString& input, const QString& numberFormat)
{
    if (input.startsWith(apostrophe))
        return {input.sliced(1)};
    return numberFormat == textNumberFormat ? SheetCell::ofText(input) : typedCell(input);
}

QString inputFor(const SheetCell& cell)
{
    if (const auto* number = std::get_if<double>(&cell.value)) {
        const OptionalDate date = cell.date();
        return date && dateSerial(*date) == *number ? date->toString(u"yyyy/MM/dd")
                                                    : QString::number(*number, 'f', QLocale::FloatingPointShortest);
    }
    const QString text = valueText(cell.value);
    const bool isMistakable =
        text.startsWith(apostrophe) || text.startsWith(u'=') || typedCell(text).value != cell.value;
    return isMistakable ? apostrophe + text : text;
}

} // namespace pekova
