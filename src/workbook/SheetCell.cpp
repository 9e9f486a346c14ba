#include "workbook/SheetCell.h"

#include <QHash>

#include <cmath>

namespace pekova {
namespace {

const QDate dayZero(1899, 12, 30);
constexpr double serialAfterYear9999 = 2958466;
constexpr int significantDigits = 15;

constexpr std::pair<CellError, QStringView> errorNames[] = {
    {CellError::Null, u"#NULL!"},      {CellError::DivisionByZero, u"#DIV/0!"},
    {CellError::Value, u"#VALUE!"},    {CellError::Reference, u"#REF!"},
    {CellError::Name, u"#NAME?"},      {CellError::Number, u"#NUM!"},
    {CellError::NotAvailable, u"#N/A"}};

} // namespace

QString valueText(const CellValue& value)
{
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    if (const auto* number = std::get_if<double>(&value))
        return QString::number(*number == 0 ? 0 : *number, 'G', significantDigits);
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? u"TRUE"_s : u"FALSE"_s;
    for (const auto& [error, name] : errorNames)
        if (value == CellValue(error))
            return name.toString();
    return {};
}

CellError errorNamed(QStringView text)
{
    for (const auto& [error, name] : errorNames)
        if (name == text)
            return error;
    return CellError::NotAvailable;
}

double dateSerial(QDate date)
{
    return double(dayZero.daysTo(date));
}

OptionalDate dateOfSerial(double serial)
{
    return serial >= 0 && serial < serialAfterYear9999 ? OptionalDate(dayZero.addDays(qint64(serial))) : std::nullopt;
}

bool isDateFormat(QStringView numberFormat)
{
    // Letters inside quotation marks or brackets, or after an escape, are not codes.
    for (qsizetype at = 0; at < numberFormat.size(); ++at) {
        const QChar c = numberFormat[at].toLower();
        if (c == u'd' || c == u'y')
            return true;
        if (c == u'\\' || c == u'_' || c == u'*')
            ++at;
        else if ((c == u'"' || c == u'[') && (at = numberFormat.indexOf(c == u'[' ? u']' : u'"', at + 1)) < 0)
            break;
    }
    return false;
}

QString builtInNumberFormat(int index)
{
    static const QHash<int, QString> formats{{1, "0"},
                                             {2, "0.00"},
                                             {3, "#,##0"},
                                             {4, "#,##0.00"},
                                             {9, "0%"},
                                             {10, "0.00%"},
                                             {11, "0.00E+00"},
                                             {12, "# ?/?"},
                                             {13, "# ?\?/?\?"},
                                             {14, dateNumberFormat},
                                             {15, "d-mmm-yy"},
                                             {16, "d-mmm"},
                                             {17, "mmm-yy"},
                                             {18, "h:mm AM/PM"},
                                             {19, "h:mm:ss AM/PM"},
                                             {20, "h:mm"},
                                             {21, "h:mm:ss"},
                                             {22, "DD/MM/YYYY h:mm"},
                                             {37, "#,##0;-#,##0"},
                                             {38, "#,##0;[Red]-#,##0"},
                                             {39, "#,##0.00;-#,##0.00"},
                                             {40, "#,##0.00;[Red]-#,##0.00"},
                                             {45, "mm:ss"},
                                             {46, "[h]:mm:ss"},
                                             {47, "mm:ss.0"},
                                             {48, "##0.0E+0"},
                                             {49, "@"}};
    return formats.value(index);
}

SheetCell SheetCell::ofDate(QDate date)
{
    return date < dayZero ? SheetCell{formatDate(date)} : SheetCell{dateSerial(date), dateNumberFormat};
}

OptionalDate SheetCell::date() const
{
    const auto* serial = std::get_if<double>(&value);
    return serial && isDateFormat(numberFormat) ? dateOfSerial(*serial) : std::nullopt;
}

QString SheetCell::text() const
{
    const auto day = date();
    return day ? formatDate(day) : valueText(value);
}

int widthOf(const CellRows& rows)
{
    std::size_t widest = 0;
    for (const auto& cells : rows)
        widest = std::max(widest, cells.size());
    return int(widest);
}

const SheetCell& cellAt(const CellRows& rows, int row, int column)
{
    static const SheetCell empty;
    const bool exists = row >= 0 && row < std::ssize(rows) && column >= 0 && column < std::ssize(rows[row]);
    return exists ? rows[row][column] : empty;
}

} // namespace pekova
