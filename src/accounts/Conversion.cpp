#include "accounts/Conversion.h"

#include "core/Amounts.h"
#include "platform/Literals.h"

#include <QLocale>

#include <cmath>

namespace pekova {

double reallyConvNum(double amount, double factor)
{
    if (factor == 0)
        return amount;
    return factor > 0 ? amount * factor : amount / -factor;
}

double drillDownFactor(double factor)
{
    constexpr double places = 10000;
    return std::round(factor * places) / places;
}

QString conversionDescription(double factor)
{
    if (factor == 0)
        return u"ללא המרה"_s;
    return (factor > 0 ? u"מוכפל ב:"_s : u"מחולק ב:"_s) +
           QString::number(std::abs(factor), 'f', QLocale::FloatingPointShortest);
}

qint64 wholeConversionNumber(double factor)
{
    return roundHalfEven(std::abs(factor));
}

} // namespace pekova
