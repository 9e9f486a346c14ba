#pragma once

#include "platform/Literals.h"

#include <QStringList>

#include <vector>

namespace pekova {

class DataFile;

inline constexpr int currentSchemaVersion = 41;

enum class ColumnType { Counter, Integer, Real, Text, Date, Flag };

struct ColumnDefinition {
    QString name;
    ColumnType type;
    /// As SQL; none when empty.
    QString defaultValue;

    QString sql() const;
};

struct TableDefinition {
    QString name;
    std::vector<ColumnDefinition> columns;
    /// The primary key of a table that has no counter.
    QStringList key;

    /// Null when the table has no such column.
    const ColumnDefinition* column(const QString& columnName) const;
    void createIn(DataFile& file) const;
};

/// The permanent tables of a data file, at the current version.
const std::vector<TableDefinition>& schemaTables();
/// Null when the schema has no such table.
const TableDefinition* schemaTable(const QString& name);

/// The bank's table of a downloaded-data file into which the rows of a bank workbook are written.
const TableDefinition& workbookBankTable();

/// Adds the tables and columns that the file lacks. Rows that exist get the default of a new column.
void completeSchema(DataFile& file);

/// Gives the tables that lost their counter (a copy made without its key) their definition back, with every row and
/// every column: the first row of each id keeps it, and the other rows of that id, and rows without one, get new ids.
/// Gives the names of the tables in which a row got a new id.
QStringList restoreCounters(DataFile& file);
/// Whether a table lost its counter, which restoreCounters gives back.
bool lacksCounters(const DataFile& file);
/// A table's or column's name, made safe to stand in a statement.
QString quotedName(QString name);
/// The names, quoted, with commas between them.
QString quotedNames(const QStringList& names);
/// The day on which a date stored in a column (or given by an expression) lies, to compare with days. A date converted
/// from an older file can carry a time of day, "2024-03-12 15:00:00", and lies on the day that it begins with.
QString dayOf(const QString& column);

} // namespace pekova
