#include "core/Statement.h"

#include "core/Amounts.h"
#include "core/DataFile.h"
#include "platform/Trace.h"

#include <QStringEncoder>

#include <algorithm>
#include <charconv>
#include <sqlite3.h>

namespace pekova {
namespace {

int numberAt(std::string_view text, std::size_t at, std::size_t digits)
{
    int number = 0;
    if (at + digits <= text.size())
        std::from_chars(text.data() + at, text.data() + at + digits, number);
    return number;
}

/// The value of the variant's own type, which the caller has checked.
template <typename Value>
const Value& heldIn(const QVariant& value)
{
    return *static_cast<const Value*>(value.constData());
}

/// A statement that the engine rejects is logged as one that is about to run, so that it is the last one in the
/// trace log, and in the statement log when it would have changed the file.
void logRejected(const QString& sql)
{
    static const QStringList queries{u"select"_s, u"with"_s, u"pragma"_s, u"explain"_s};
    const QString start = sql.trimmed().section(u' ', 0, 0).toLower();
    if (!queries.contains(start))
        appendToStatementLog(sql);
    if (isLogging())
        writeLog(Trace::currentProcedure(), u"going to execute: -->%1<--"_s.arg(sql));
}

} // namespace

Statement::Statement(const DataFile& file, const QString& sql) : file_(&file), handle_(nullptr, sqlite3_finalize)
{
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v2(file.handle(), sql.toUtf8().constData(), -1, &prepared, nullptr);
    handle_.reset(prepared);
    if (result != SQLITE_OK) {
        logRejected(sql);
        file.throwLastError();
    }
}

void Statement::check(int result) const
{
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
        file_->throwLastError();
}

void Statement::restart()
{
    sqlite3_reset(handle_.get());
    boundValues_ = 0;
}

void Statement::appendInteger(qint64 value)
{
    check(sqlite3_bind_int64(handle_.get(), ++boundValues_, value));
}

void Statement::appendReal(double value)
{
    check(sqlite3_bind_double(handle_.get(), ++boundValues_, value));
}

void Statement::append(std::nullopt_t)
{
    check(sqlite3_bind_null(handle_.get(), ++boundValues_));
}

template <typename Write>
void Statement::appendText(qsizetype room, Write write)
{
    const int index = ++boundValues_;
    if (std::ssize(texts_) < index)
        texts_.resize(index);
    QByteArray& bytes = texts_[index - 1];
    if (bytes.size() < room)
        bytes.resize(room);
    char* const begin = bytes.data();
    const char* const end = write(begin);
    check(sqlite3_bind_text(handle_.get(), index, begin, int(end - begin), SQLITE_STATIC));
}

void Statement::append(const QString& text)
{
    // An unpaired surrogate is marked as the text's own conversion marks it, as stored files have it; the encoder
    // would mark it otherwise.
    if (std::ranges::any_of(text, [](QChar each) { return each.isSurrogate(); })) {
        const QByteArray bytes = text.toUtf8();
        appendText(bytes.size(), [&](char* out) { return std::ranges::copy(bytes, out).out; });
        return;
    }
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    appendText(encoder.requiredSpace(text.size()), [&](char* out) { return encoder.appendToBuffer(out, text); });
}

void Statement::append(QDate date)
{
    if (!date.isValid())
        return append(std::nullopt);
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (year < 0 || year > 9999)
        return append(date.toString(Qt::ISODate));
    // Qt::ISODate's text, written here without the formatting that a large import would spend most of its time in.
    constexpr std::string_view zero = "0000-00-00";
    appendText(qsizetype(zero.size()), [&](char* out) {
        std::ranges::copy(zero, out);
        const auto put = [&](int value, size_t end) {
            for (size_t at = end; value > 0; value /= 10)
                out[--at] = char('0' + value % 10);
        };
        put(year, 4);
        put(month, 7);
        put(day, 10);
        return out + zero.size();
    });
}

void Statement::append(const QDateTime& moment)
{
    // Midnight is stored as the bare date, so that it equals that date in SQL.
    if (!moment.isValid() || moment.time() == QTime(0, 0))
        append(moment.date());
    else
        append(moment.date().toString(Qt::ISODate) + u' ' + moment.time().toString(Qt::ISODate));
}

void Statement::append(const QVariant& value)
{
    // The value is read where it lies: a line binds some thirty of them, and each conversion would copy it.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return append(std::nullopt);
    case QMetaType::Bool:
        return append(heldIn<bool>(value));
    case QMetaType::Int:
        return append(heldIn<int>(value));
    case QMetaType::LongLong:
        return append(heldIn<qint64>(value));
    case QMetaType::Double:
        return append(heldIn<double>(value));
    case QMetaType::QDate:
        return append(heldIn<QDate>(value));
    case QMetaType::QDateTime:
        return append(value.toDateTime());
    case QMetaType::QString:
        return append(heldIn<QString>(value));
    default:
        return append(value.toString());
    }
}

bool Statement::next()
{
    // Only the first run is logged, so that a statement that is run for every row makes one entry.
    return std::exchange(hasRun_, true) ? step() : stepLogged();
}

bool Statement::stepLogged()
{
    // The text without its bound values, of which one may be a password.
    const auto sql = [this] { return QString::fromUtf8(sqlite3_sql(handle_.get())); };
    if (!sqlite3_stmt_readonly(handle_.get()))
        appendToStatementLog(sql());
    if (!isLogging())
        return step();
    writeLog(Trace::currentProcedure(), u"going to execute: -->%1<--"_s.arg(sql()));
    const bool hasRow = step();
    writeLog(Trace::currentProcedure(), u"done executing: -->%1<--"_s.arg(sql()));
    return hasRow;
}

bool Statement::step()
{
    const int result = sqlite3_step(handle_.get());
    check(result);
    return result == SQLITE_ROW;
}

int Statement::run()
{
    while (next()) {
    }
    return sqlite3_changes(file_->handle());
}

int Statement::columnCount() const
{
    return sqlite3_column_count(handle_.get());
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(handle_.get(), column));
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(handle_.get(), column) == SQLITE_NULL;
}

std::string_view Statement::utf8(int column) const
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(handle_.get(), column));
    return bytes ? std::string_view(bytes, sqlite3_column_bytes(handle_.get(), column)) : std::string_view();
}

QString Statement::text(int column) const
{
    const auto bytes = utf8(column);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

double Statement::real(int column) const
{
    return sqlite3_column_double(handle_.get(), column);
}

std::optional<double> Statement::amountIfNumber(int column) const
{
    switch (sqlite3_column_type(handle_.get(), column)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return real(column);
    case SQLITE_TEXT:
        return parseAmount(text(column));
    default:
        return std::nullopt;
    }
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(handle_.get(), column);
}

OptionalDate Statement::date(int column) const
{
    const auto iso = utf8(column);
    const QDate date(numberAt(iso, 0, 4), numberAt(iso, 5, 2), numberAt(iso, 8, 2));
    return date.isValid() ? OptionalDate(date) : std::nullopt;
}

QVariant Statement::value(int column) const
{
    switch (sqlite3_column_type(handle_.get(), column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return integer(column);
    case SQLITE_FLOAT:
        return real(column);
    default:
        return text(column);
    }
}

} // namespace pekova
