#pragma once

#include "core/Dates.h"

#include <QDateTime>
#include <QVariant>

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

struct sqlite3_stmt;

namespace pekova {

class DataFile;

/// One prepared SQL statement. Values are bound to its question marks; columns count from 0. Errors throw Failure.
class Statement {
public:
    /// Starts the statement afresh with these values. An empty optional is Null.
    template <typename... Values>
    Statement& bind(const Values&... values)
    {
        restart();
        (append(values), ...);
        return *this;
    }

    /// Binds one more value, for statements whose values are not known when compiling.
    template <typename Number>
    requires std::is_arithmetic_v<Number> || std::is_enum_v<Number>
    void append(Number value)
    {
        if constexpr (std::is_floating_point_v<Number>)
            appendReal(value);
        else
            appendInteger(static_cast<qint64>(value));
    }
    template <typename Value>
    void append(const std::optional<Value>& value)
    {
        value ? append(*value) : append(std::nullopt);
    }
    void append(std::nullopt_t);
    void append(const char* text) { append(QString::fromUtf8(text)); }
    void append(const QString& text);
    void append(QDate date);
    void append(const QDateTime& moment);
    void append(const QVariant& value);

    /// Moves to the next row of the result; false after the last.
    bool next();
    /// Runs a changing statement and gives the number of rows that it changed.
    int run();

    int columnCount() const;
    QString columnName(int column) const;

    bool isNull(int column) const;
    /// Null reads as the empty text, 0 or false.
    QString text(int column) const;
    /// The column's own bytes, without a copy; they last until the next row.
    std::string_view utf8(int column) const;
    double real(int column) const;
    /// An amount: a number, or a text that older files and other writers left that writes one (1,234.50). Empty for any
    /// other text, and for Null.
    std::optional<double> amountIfNumber(int column) const;
    /// The same, with 0 where the column holds no number.
    double amount(int column) const { return amountIfNumber(column).value_or(0); }
    qint64 integer(int column) const;
    bool flag(int column) const { return integer(column) != 0; }
    /// The date of a date or of a moment.
    OptionalDate date(int column) const;
    QVariant value(int column) const;

    /// The column as any of the types above; empty when it is Null.
    template <typename Value>
    std::optional<Value> get(int column) const
    {
        if (isNull(column))
            return {};
        if constexpr (std::is_same_v<Value, QString>)
            return text(column);
        else if constexpr (std::is_same_v<Value, QDate>)
            return date(column);
        else if constexpr (std::is_floating_point_v<Value>)
            return real(column);
        else
            return static_cast<Value>(integer(column));
    }

private:
    friend class DataFile;
    Statement(const DataFile& file, const QString& sql);

    void restart();
    bool step();
    bool stepLogged();
    void appendInteger(qint64 value);
    void appendReal(double value);
    /// Binds what `write` puts into a buffer of at least `room` bytes; it gives the end of what it wrote.
    template <typename Write>
    void appendText(qsizetype room, Write write);
    void check(int result) const;

    const DataFile* file_;
    /// What the texts that are bound now hold, one to a question mark, so that SQLite need not copy them. Each lasts
    /// until its question mark is bound again, and it outlives the statement's handle.
    std::vector<QByteArray> texts_;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> handle_;
    int boundValues_ = 0;
    bool hasRun_ = false;
};

} // namespace pekova
