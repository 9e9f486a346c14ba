#include "core/Amounts.h"

#include <QLocale>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ranges>

namespace pekova {
namespace {

/// Far above any real amount, and low enough that a sum of many cannot overflow.
constexpr double largestWhole = 9e15;

double withinRange(double value)
{
    return std::isnan(value) ? 0 : std::clamp(value, -largestWhole, largestWhole);
}

qint64 roundHalfAway(double value)
{
    // A decimal half is often stored a hair below itself.
    const double hair = std::min(std::abs(value) * 1e-15, 0.01);
    return std::llround(withinRange(value + std::copysign(hair, value)));
}

QString grouped(qint64 magnitude)
{
    QString digits = QString::number(magnitude);
    for (auto at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

} // namespace

qint64 toAgorot(double amount)
{
    return roundHalfAway(amount * 100);
}

qint64 roundHalfEven(double value)
{
    return std::llrint(withinRange(value));
}

QString formatSum(double amount)
{
    const qint64 agorot = toAgorot(amount);
    const qint64 magnitude = std::abs(agorot);
    QString text = grouped(magnitude / 100);
    text.append(u'.').append(char16_t(u'0' + magnitude / 10 % 10)).append(char16_t(u'0' + magnitude % 10));
    return agorot < 0 ? text + u'-' : text;
}

QString formatWholeSum(double amount)
{
    const qint64 whole = roundHalfAway(amount);
    return whole < 0 ? grouped(-whole) + u'-' : grouped(whole);
}

QString formatWholeSumWithSign(double amount)
{
    // In agorot, so that binary drift below zero stays "0".
    return roundHalfAway(amount) == 0 && toAgorot(amount) < 0 ? u"0-"_s : formatWholeSum(amount);
}

QString formatFactor(double factor)
{
    const qint64 tenThousandths = roundHalfAway(std::abs(factor) * 10000);
    return grouped(tenThousandths / 10000) + u'.' + QString::number(tenThousandths % 10000).rightJustified(4, u'0');
}

QString formatPlainAmount(double amount)
{
    return QString::number(fromAgorot(toAgorot(amount)), 'f', QLocale::FloatingPointShortest);
}

std::optional<double> parseAmount(QStringView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-') || text.endsWith(u'-');
    if (text.startsWith(u'-') || text.startsWith(u'+'))
        text = text.sliced(1);
    else if (text.endsWith(u'-') || text.endsWith(u'+'))
        text.chop(1);

    // Before the point, thousands are grouped by threes or not at all: "12,50" is no number.
    text = text.trimmed();
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? text : text.first(point);
    if (whole.contains(u',')) {
        const auto groups = whole.split(u',');
        if (groups.front().isEmpty() || groups.front().size() > 3 ||
            std::ranges::any_of(groups | std::views::drop(1), [](QStringView group) { return group.size() != 3; }))
            return {};
    }
    // Only digits and a point, which a conversion reads as they stand; an import reads many, so they stay on the stack.
    QVarLengthArray<char, 32> digits;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if ((c >= u'0' && c <= u'9') || c == u'.')
            digits.append(c.toLatin1());
        else if (c != u',' || (point >= 0 && at > point))
            return {};
    }
    double value = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value);
    if (error != std::errc() || end != digits.end() || value * 100 > largestWhole)
        return {};
    return negative && value != 0 ? -value : value;
}

} // namespace pekova
