#include "platform/JetReader.h"

#include "platform/Failure.h"

#include <QDateTime>
#include <QFile>

#include <cmath>

// GLib, which libmdb includes, has a field of this name.
#undef signals
#include <mdbtools.h>

namespace pekova {
namespace {

using Table = std::unique_ptr<MdbTableDef, void (*)(MdbTableDef*)>;

/// The bits above it are the row's flags.
constexpr int rowOffsetMask = 0x1fff;

[[noreturn]] void throwDamaged(const QString& part)
{
    throw Failure(u"לא ניתן לקרוא את %1"_s.arg(part));
}

const MdbColumn& columnAt(const Table& table, unsigned index)
{
    return *static_cast<MdbColumn*>(g_ptr_array_index(table->columns, index));
}

JetColumn::Type typeOf(const MdbColumn& column)
{
    switch (column.col_type) {
    case MDB_BOOL:
        return JetColumn::Type::Flag;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return column.is_long_auto ? JetColumn::Type::Counter : JetColumn::Type::Integer;
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return JetColumn::Type::Real;
    case MDB_DATETIME:
        return JetColumn::Type::Date;
    default:
        return JetColumn::Type::Text;
    }
}

/// Days since 30/12/1899. The fraction is the time of day, and runs forwards in earlier dates too.
QDateTime momentOf(double days)
{
    constexpr int secondsInDay = 24 * 60 * 60;
    constexpr double daysToYear10000 = 2'958'466;
    if (!(std::abs(days) < daysToYear10000))
        return {};
    const double wholeDays = std::trunc(days);
    const QDateTime midnight(QDate(1899, 12, 30).addDays(qint64(wholeDays)), QTime(0, 0), Qt::UTC);
    return midnight.addSecs(std::llround(std::abs(days - wholeDays) * secondsInDay));
}

QString takeText(char* text)
{
    const QString taken = QString::fromUtf8(text);
    g_free(text);
    return taken;
}

QVariant valueOf(MdbHandle* mdb, const MdbColumn& column, const MdbField& field)
{
    // A flag is kept in the bit that otherwise tells Null.
    if (column.col_type == MDB_BOOL)
        return !field.is_null;
    if (field.is_null)
        return {};
    switch (column.col_type) {
    case MDB_BYTE:
        return int(mdb_get_byte(mdb->pg_buf, field.start));
    case MDB_INT:
        return int(qint16(mdb_get_int16(mdb->pg_buf, field.start)));
    case MDB_LONGINT:
        return qint32(mdb_get_int32(mdb->pg_buf, field.start));
    case MDB_FLOAT:
        return QString::number(mdb_get_single(mdb->pg_buf, field.start), 'g', 7).toDouble();
    case MDB_DOUBLE:
        return mdb_get_double(mdb->pg_buf, field.start);
    case MDB_DATETIME:
        return momentOf(mdb_get_double(mdb->pg_buf, field.start));
    case MDB_MONEY:
        return takeText(mdb_money_to_string(mdb, field.start)).toDouble();
    case MDB_NUMERIC:
        return takeText(mdb_numeric_to_string(mdb, field.start, column.col_scale, column.col_prec)).toDouble();
    case MDB_OLE:
    case MDB_BINARY:
        return {};
    default:
        return field.siz == 0 ? u""_s
                              : takeText(mdb_col_to_string(mdb, mdb->pg_buf, field.start, column.col_type, field.siz));
    }
}

} // namespace

struct JetReader::Database {
    std::unique_ptr<MdbHandle, void (*)(MdbHandle*)> mdb;

    Table table(const QString& name) const
    {
        MdbCatalogEntry* entry = mdb_get_catalogentry_by_name(mdb.get(), name.toUtf8());
        Table table(entry ? mdb_read_table(entry) : nullptr, mdb_free_tabledef);
        if (!table || !mdb_read_columns(table.get()))
            throwDamaged(name);
        return table;
    }
};

bool isJetFile(const QString& path)
{
    const QByteArray signature("\0\1\0\0Standard Jet DB", 19);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(signature.size()) == signature;
}

JetReader::JetReader(const QString& path)
    : database_(new Database{{mdb_open(QFile::encodeName(path), MDB_NOFLAGS), mdb_close}})
{
    MdbHandle* mdb = database_->mdb.get();
    if (!mdb || QFile(path).size() % mdb->fmt->pg_size != 0 || !mdb_read_catalog(mdb, MDB_TABLE) ||
        mdb->num_catalog == 0)
        throwDamaged(u"רשימת הטבלאות"_s);
}

JetReader::~JetReader() = default;

QStringList JetReader::tables() const
{
    QStringList names;
    for (unsigned index = 0; index < database_->mdb->num_catalog; ++index)
        if (auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(database_->mdb->catalog, index));
            mdb_is_user_table(entry))
            names << QString::fromUtf8(entry->object_name);
    return names;
}

std::vector<JetColumn> JetReader::columnsOf(const QString& name) const
{
    const Table table = database_->table(name);
    std::vector<JetColumn> columns;
    for (unsigned index = 0; index < table->num_cols; ++index)
        columns.push_back({QString::fromUtf8(columnAt(table, index).name), typeOf(columnAt(table, index))});
    return columns;
}

void JetReader::forEachRow(const QString& name, const std::function<void(const QVariantList&)>& visit) const
{
    MdbHandle* mdb = database_->mdb.get();
    const Table table = database_->table(name);
    std::vector<MdbField> fields(table->num_cols);
    QVariantList row(table->num_cols);
    unsigned rowsRead = 0;
    for (mdb_rewind_table(table.get()); mdb_fetch_row(table.get()); ++rowsRead) {
        // The library's bound values are texts, which lose digits, early dates and the difference between Null and "".
        int start = 0;
        size_t size = 0;
        if (mdb_find_row(mdb, int(table->cur_row) - 1, &start, &size) != 0 ||
            mdb_crack_row(table.get(), start & rowOffsetMask, size, fields.data()) < 0)
            throwDamaged(name);
        for (unsigned index = 0; index < table->num_cols; ++index)
            row[index] = valueOf(mdb, columnAt(table, index), fields[index]);
        visit(row);
    }
    // The library passes over a page that it cannot read.
    if (rowsRead < table->num_rows)
        throwDamaged(name);
}

} // namespace pekova
