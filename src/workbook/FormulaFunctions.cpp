#include "workbook/FormulaFunctions.h"

#include "core/Amounts.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <numeric>

namespace pekova {
namespace {

using Arguments = const FunctionArguments&;

template <typename Type>
CellValue holds(Arguments arguments)
{
    return std::holds_alternative<Type>(arguments[0].value);
}

int atLeast(int least, int number)
{
    return number >= least ? number : throw CellError::Value;
}

QDate dateOf(const Operand& operand)
{
    const auto date = dateOfSerial(operand.number());
    return date ? *date : throw CellError::Number;
}

/// Of the cells that are referred to, only numbers count.
std::vector<double> numbersIn(Arguments arguments)
{
    std::vector<double> numbers;
    for (const Operand& argument : arguments) {
        if (!argument.cells) {
            numbers.push_back(argument.number());
            continue;
        }
        for (const CellValue& value : *argument.cells)
            if (std::holds_alternative<double>(value) || std::holds_alternative<CellError>(value))
                numbers.push_back(Operand{value}.number());
    }
    return numbers;
}

CellValue sum(Arguments arguments)
{
    const auto numbers = numbersIn(arguments);
    return double(std::accumulate(numbers.begin(), numbers.end(), 0.0L));
}

CellValue average(Arguments arguments)
{
    const auto count = double(numbersIn(arguments).size());
    return count == 0 ? CellValue(CellError::DivisionByZero) : std::get<double>(sum(arguments)) / count;
}

template <typename Order>
CellValue firstIn(Arguments arguments)
{
    const auto numbers = numbersIn(arguments);
    return numbers.empty() ? 0 : std::ranges::min(numbers, Order());
}

/// Whether any argument has the given truth. Texts and empty cells that are referred to have none.
bool anyIs(bool wanted, Arguments arguments)
{
    bool found = false;
    for (const Operand& argument : arguments)
        for (const CellValue& value : argument.cells.value_or(std::vector{argument.value}))
            if (!argument.cells || !(std::holds_alternative<QString>(value) || value == CellValue()))
                found |= Operand{value}.truth() == wanted;
    return found;
}

CellValue choose(Arguments arguments)
{
    if (arguments[0].truth())
        return arguments[1].value;
    return arguments.size() > 2 ? arguments[2].value : CellValue(false);
}

double rounded(double number, int digits, double (*toWhole)(double))
{
    const double scale = std::pow(10.0, digits);
    return std::copysign(toWhole(withoutDrift(std::abs(number) * scale)), number) / scale;
}

template <double (*toWhole)(double)>
CellValue roundWith(Arguments arguments)
{
    return rounded(arguments[0].number(), arguments.wholeOr(1, 0), toWhole);
}

CellValue modulo(Arguments arguments)
{
    const double number = arguments[0].number();
    const double divisor = arguments[1].number();
    return divisor == 0 ? CellValue(CellError::DivisionByZero)
                        : number - divisor * std::floor(withoutDrift(number / divisor));
}

CellValue join(Arguments arguments)
{
    QString text;
    for (const Operand& argument : arguments)
        text += argument.text();
    return text;
}

template <Qt::CaseSensitivity sensitivity>
CellValue find(Arguments arguments)
{
    const auto at =
        arguments[1].text().indexOf(arguments[0].text(), atLeast(1, arguments.wholeOr(2, 1)) - 1, sensitivity);
    return at < 0 ? CellValue(CellError::Value) : double(at + 1);
}

CellValue replace(Arguments arguments)
{
    const QString text = arguments[0].text();
    const qsizetype start = atLeast(1, arguments[1].whole()) - 1;
    return QString(text.left(start) + arguments[3].text() + text.mid(start + atLeast(0, arguments[2].whole())));
}

CellValue substitute(Arguments arguments)
{
    QString text = arguments[0].text();
    const QString old = arguments[1].text();
    if (old.isEmpty())
        return text;
    if (arguments.size() == 3)
        return text.replace(old, arguments[2].text());
    auto at = text.indexOf(old);
    for (int skipped = atLeast(1, arguments[3].whole()) - 1; skipped > 0 && at >= 0; --skipped)
        at = text.indexOf(old, at + old.size());
    return at < 0 ? text : text.replace(at, old.size(), arguments[2].text());
}

/// Knows the patterns of dates, and those of numbers such as "000" and "#,##0.00".
CellValue formatted(Arguments arguments)
{
    static const QRegularExpression numberPattern(uR"(^[#,]*(0*)(?:\.(0+))?$)"_s);
    const QString pattern = arguments[1].text();
    if (isDateFormat(pattern) || pattern.startsWith(u'm', Qt::CaseInsensitive))
        return QLocale(QLocale::Hebrew).toString(dateOf(arguments[0]), pattern.toLower().replace(u'm', u'M'));
    const auto match = numberPattern.match(pattern);
    if (!match.hasMatch())
        return CellError::Value;
    const int decimals = int(match.capturedLength(2));
    const double number = rounded(arguments[0].number(), decimals, ::round);
    const QString digits =
        QLocale(pattern.contains(u',') ? QLocale::English : QLocale::C).toString(std::abs(number), 'f', decimals);
    return QString((number < 0 ? u"-"_s : QString()) +
                   digits.rightJustified(pattern.size() - match.capturedStart(1), u'0'));
}

CellValue makeDate(Arguments arguments)
{
    constexpr int firstYear = 1900;
    const int year = atLeast(0, arguments[0].whole());
    const QDate date = QDate(year < firstYear ? year + firstYear : year, 1, 1)
                           .addMonths(arguments[1].whole() - 1)
                           .addDays(arguments[2].whole() - 1);
    return date.isValid() && dateOfSerial(dateSerial(date)) ? CellValue(dateSerial(date)) : CellError::Number;
}

CellValue weekday(Arguments arguments)
{
    enum { SundayIsOne = 1, MondayIsOne };
    const int day = dateOf(arguments[0]).dayOfWeek();
    const int numbering = arguments.wholeOr(1, SundayIsOne);
    return double(numbering == SundayIsOne ? day % 7 + 1 : numbering == MondayIsOne ? day : day - 1);
}

CellValue dateValue(Arguments arguments)
{
    const auto date = parseDate(arguments[0].text());
    return date ? CellValue(dateSerial(*date)) : CellError::Value;
}

CellValue address(Arguments arguments)
{
    return u"$%1$%2"_s.arg(columnLetters(atLeast(1, arguments[1].whole()) - 1)).arg(atLeast(1, arguments[0].whole()));
}

CellValue indirect(Arguments arguments)
{
    const auto place = placeNamed(arguments[0].text());
    return place ? arguments.lookUp(*place) : CellError::Reference;
}

constexpr bool shortForm = true;
constexpr bool isVolatile = true;
constexpr int many = mostFunctionArguments;

const FormulaFunction functions[] = {
    {u"IF", 1, 2, 3, choose},
    {u"AND", 36, 1, many, [](Arguments a) -> CellValue { return !anyIs(false, a); }},
    {u"OR", 37, 1, many, [](Arguments a) -> CellValue { return anyIs(true, a); }},
    {u"NOT", 38, 1, 1, [](Arguments a) -> CellValue { return !a[0].truth(); }},
    {u"ISERROR", 3, 1, 1, holds<CellError>},
    {u"ISTEXT", 127, 1, 1, holds<QString>},
    {u"ISNUMBER", 128, 1, 1, holds<double>},
    {u"ISBLANK", 129, 1, 1, holds<std::monostate>},

    {u"SUM", 4, 1, many, sum},
    {u"AVERAGE", 5, 1, many, average},
    {u"MIN", 6, 1, many, firstIn<std::less<>>},
    {u"MAX", 7, 1, many, firstIn<std::greater<>>},
    {u"ABS", 24, 1, 1, [](Arguments a) -> CellValue { return std::abs(a[0].number()); }},
    {u"INT", 25, 1, 1, [](Arguments a) -> CellValue { return std::floor(withoutDrift(a[0].number())); }},
    {u"SIGN", 26, 1, 1, [](Arguments a) -> CellValue { return double((a[0].number() > 0) - (a[0].number() < 0)); }},
    {u"MOD", 39, 2, 2, modulo},
    {u"ROUND", 27, 2, 2, roundWith<::round>},
    {u"ROUNDUP", 212, 2, 2, roundWith<::ceil>},
    {u"ROUNDDOWN", 213, 2, 2, roundWith<::floor>},
    {u"TRUNC", 197, 1, 2, roundWith<::floor>},

    {u"CONCATENATE", 336, 1, many, join},
    {u"LEN", 32, 1, 1, [](Arguments a) -> CellValue { return double(a[0].text().size()); }},
    {u"LEFT", 115, 1, 2, [](Arguments a) -> CellValue { return a[0].text().left(atLeast(0, a.wholeOr(1, 1))); }},
    {u"RIGHT", 116, 1, 2, [](Arguments a) -> CellValue { return a[0].text().right(atLeast(0, a.wholeOr(1, 1))); }},
    {u"MID", 31, 3, 3,
     [](Arguments a) -> CellValue { return a[0].text().mid(atLeast(1, a[1].whole()) - 1, atLeast(0, a[2].whole())); }},
    {u"TRIM", 118, 1, 1,
     [](Arguments a) -> CellValue { return a[0].text().split(u' ', Qt::SkipEmptyParts).join(u' '); }},
    {u"LOWER", 112, 1, 1, [](Arguments a) -> CellValue { return a[0].text().toLower(); }},
    {u"UPPER", 113, 1, 1, [](Arguments a) -> CellValue { return a[0].text().toUpper(); }},
    {u"EXACT", 117, 2, 2, [](Arguments a) -> CellValue { return a[0].text() == a[1].text(); }},
    {u"FIND", 124, 2, 3, find<Qt::CaseSensitive>},
    {u"SEARCH", 82, 2, 3, find<Qt::CaseInsensitive>},
    {u"REPLACE", 119, 4, 4, replace},
    {u"SUBSTITUTE", 120, 3, 4, substitute},
    {u"TEXT", 48, 2, 2, formatted},
    {u"VALUE", 33, 1, 1, [](Arguments a) -> CellValue { return a[0].number(); }},

    {u"DATE", 65, 3, 3, makeDate},
    {u"DATEVALUE", 140, 1, 1, dateValue},
    {u"DAY", 67, 1, 1, [](Arguments a) -> CellValue { return double(dateOf(a[0]).day()); }},
    {u"MONTH", 68, 1, 1, [](Arguments a) -> CellValue { return double(dateOf(a[0]).month()); }},
    {u"YEAR", 69, 1, 1, [](Arguments a) -> CellValue { return double(dateOf(a[0]).year()); }},
    {u"WEEKDAY", 70, 1, 2, weekday},
    {u"TODAY", 221, 0, 0, [](Arguments a) -> CellValue { return dateSerial(a.today); }, !shortForm, isVolatile},

    {u"ROW", 8, 0, 0, [](Arguments a) -> CellValue { return a.host.row + 1.0; }, shortForm},
    {u"COLUMN", 9, 0, 0, [](Arguments a) -> CellValue { return a.host.column + 1.0; }, shortForm},
    {u"ADDRESS", 219, 2, 2, address, shortForm},
    {u"INDIRECT", 148, 1, 1, indirect, shortForm, isVolatile},
};

} // namespace

double Operand::number() const
{
    if (const auto* number = std::get_if<double>(&value))
        return *number;
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag;
    if (value == CellValue())
        return 0;
    if (const auto amount = parseAmount(text()))
        return *amount;
    const auto date = parseDate(text());
    return date ? dateSerial(*date) : throw CellError::Value;
}

int Operand::whole() const
{
    constexpr double largest = 1e8;
    return int(std::clamp(withoutDrift(number()), -largest, largest));
}

QString Operand::text() const
{
    const auto* error = std::get_if<CellError>(&value);
    return error ? throw *error : valueText(value);
}

bool Operand::truth() const
{
    return std::holds_alternative<QString>(value) ? throw CellError::Value : number() != 0;
}

double withoutDrift(double number)
{
    return number == std::floor(number) ? number : valueText(number).toDouble();
}

const FormulaFunction* findFormulaFunction(QStringView name)
{
    const auto* function = std::ranges::find(functions, name, &FormulaFunction::name);
    return function == std::end(functions) ? nullptr : function;
}

} // namespace pekova
