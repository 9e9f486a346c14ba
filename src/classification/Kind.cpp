#include "classification/Kind.h"

#include <algorithm>

namespace pekova {

namespace {

constexpr int longestNumber = 9;

QChar signOf(Side side)
{
    return side == Side::Income ? u'+' : u'-';
}

} // namespace

std::optional<Kind> Kind::parse(QStringView text)
{
    text = text.trimmed();
    for (const Side side : {Side::Income, Side::Expense}) {
        const QChar sign = signOf(side);
        if (!text.startsWith(sign) && !text.endsWith(sign))
            continue;
        const QStringView digits = text.startsWith(sign) ? text.mid(1) : text.chopped(1);
        const auto isDigit = [](QChar each) { return each >= u'0' && each <= u'9'; };
        if (!digits.isEmpty() && digits.size() <= longestNumber && std::ranges::all_of(digits, isDigit))
            return Kind{side, digits.toInt()};
    }
    return {};
}

QString Kind::stored() const
{
    return signOf(side) + QString::number(number);
}

QString Kind::shown() const
{
    return QString::number(number) + signOf(side);
}

QString flipKindSign(const QString& text)
{
    const auto isSign = [](QChar each) { return each == u'+' || each == u'-'; };
    if (text.isEmpty())
        return text;
    if (isSign(text.front()))
        return text.mid(1) + text.front();
    if (isSign(text.back()))
        return text.back() + text.chopped(1);
    return text;
}

} // namespace pekova
