#include "core/LineFunctions.h"

#include "core/Amounts.h"

#include <sqlite3.h>

#include <limits>
#include <string_view>

namespace pekova {
namespace {

bool isDigit(unsigned char character)
{
    return character >= '0' && character <= '9';
}

/// Of two digits.
int number(const unsigned char* digits)
{
    return (digits[0] - '0') * 10 + digits[1] - '0';
}

void isPlainDate(sqlite3_context* context, int, sqlite3_value** values)
{
    bool plain = false;
    if (sqlite3_value_type(values[0]) == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_value_text(values[0]);
        const int size = sqlite3_value_bytes(values[0]);
        constexpr std::string_view form = "0000-00-00";
        plain = size_t(size) == form.size();
        for (size_t at = 0; plain && at < form.size(); ++at)
            plain = form[at] == '0' ? isDigit(text[at]) : text[at] == form[at];
        plain =
            plain && number(text + 5) >= 1 && number(text + 5) <= 12 && number(text + 8) >= 1 && number(text + 8) <= 31;
    }
    sqlite3_result_int(context, plain);
}

/// The amount that the value holds: a number, or a text that writes one (1,234.50).
std::optional<double> amountIn(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return parseAmount(QString::fromUtf8(text, sqlite3_value_bytes(value)));
    }
    default:
        return std::nullopt;
    }
}

void amountOf(sqlite3_context* context, int, sqlite3_value** values)
{
    if (const auto amount = amountIn(values[0]))
        sqlite3_result_double(context, *amount);
    else
        sqlite3_result_null(context);
}

void addAmount(sqlite3_context* context, int, sqlite3_value** values)
{
    auto* sum = static_cast<double*>(sqlite3_aggregate_context(context, sizeof(double)));
    if (!sum)
        sqlite3_result_error_nomem(context);
    else if (const auto amount = amountIn(values[0]))
        *sum += *amount;
}

void totalOfAmounts(sqlite3_context* context)
{
    const auto* sum = static_cast<const double*>(sqlite3_aggregate_context(context, 0));
    sqlite3_result_double(context, sum ? *sum : 0);
}

/// The first character of the value's text, as substr(value, 1, 1) gives it; a blob and a Null have none.
char signOf(sqlite3_value* value)
{
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL || type == SQLITE_BLOB)
        return 0;
    const unsigned char* text = sqlite3_value_text(value);
    return text ? char(text[0]) : 0;
}

bool isNumber(sqlite3_value* value)
{
    const int type = sqlite3_value_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

/// Of a number.
bool isNonZero(sqlite3_value* value)
{
    if (sqlite3_value_type(value) == SQLITE_INTEGER)
        return sqlite3_value_int64(value) != 0;
    return sqlite3_value_double(value) != 0;
}

void hasBadAmounts(sqlite3_context* context, int, sqlite3_value** values)
{
    sqlite3_value* in = values[2];
    sqlite3_value* out = values[3];
    if (!isNumber(in) || !isNumber(out) || sqlite3_value_type(values[1]) != SQLITE_INTEGER) {
        sqlite3_result_int(context, 1);
        return;
    }
    const sqlite3_int64 type = sqlite3_value_int64(values[1]);
    const char sign = signOf(values[0]);
    const bool hasIn = isNonZero(in);
    const bool hasOut = isNonZero(out);
    const bool isExpenseType = type >= 100000 && type <= 499999;
    const bool isIncomeType = type >= 500000;
    sqlite3_result_int(context, (isExpenseType && (hasIn || sign == '+')) ||
                                    (isIncomeType && (hasOut || sign == '-')) || (hasOut && sign == '+') ||
                                    (hasIn && sign == '-'));
}

/// As CAST(value AS INTEGER) takes a real: a value beyond the integers' range becomes the nearest end of it.
sqlite3_int64 castToInteger(double value)
{
    constexpr sqlite3_int64 smallest = std::numeric_limits<sqlite3_int64>::min();
    constexpr sqlite3_int64 largest = std::numeric_limits<sqlite3_int64>::max();
    if (value <= double(smallest))
        return smallest;
    if (value >= double(largest))
        return largest;
    return sqlite3_int64(value);
}

/// Whether `CAST(abs(amount) * 100 + 0.5 AS INTEGER) / 100.0 <> abs(amount)` holds, step by step in SQLite's own
/// arithmetic: an integer is multiplied as one unless that overflows, and a real is compared with an integer exactly.
void hasFraction(sqlite3_context* context, int, sqlite3_value** values)
{
    sqlite3_value* amount = values[0];
    switch (sqlite3_value_type(amount)) {
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        // No number, so nothing to round: SQLite would read the number at its front (12.345 of "12.345abc").
        sqlite3_result_int(context, 0);
        return;
    case SQLITE_INTEGER: {
        sqlite3_int64 whole = sqlite3_value_int64(amount);
        if (whole == std::numeric_limits<sqlite3_int64>::min()) {
            sqlite3_result_error(context, "integer overflow", -1);
            return;
        }
        whole = whole < 0 ? -whole : whole;
        sqlite3_int64 hundredfold = 0;
        const double times = __builtin_mul_overflow(whole, sqlite3_int64(100), &hundredfold) ? double(whole) * 100.0
                                                                                             : double(hundredfold);
        const double rounded = double(castToInteger(times + 0.5)) / 100.0;
        sqlite3_result_int(context, static_cast<long double>(whole) != static_cast<long double>(rounded));
        return;
    }
    default: {
        double real = sqlite3_value_double(amount);
        real = real < 0 ? -real : real;
        const double rounded = double(castToInteger(real * 100 + 0.5)) / 100.0;
        sqlite3_result_int(context, rounded != real);
        return;
    }
    }
}

} // namespace

void addLineFunctions(sqlite3* database)
{
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(database, "isPlainDate", 1, flags, nullptr, isPlainDate, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(database, "hasBadAmounts", 4, flags, nullptr, hasBadAmounts, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(database, "hasFraction", 1, flags, nullptr, hasFraction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(database, "amountOf", 1, flags, nullptr, amountOf, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(database, "totalAmount", 1, flags, nullptr, nullptr, addAmount, totalOfAmounts, nullptr);
}

} // namespace pekova
