#pragma once

#include "core/FileDefaults.h"
#include "support/TestServices.h"

namespace pekova::test {

/// A line to store. Amounts above zero are incomes and those below are expenses.
struct TestLine {
    QString date;
    double amount = 0;
    QString detail = u" "_s;
    /// "+0" or "-0", by the amount, when empty.
    QString kind;
    /// The undefined type of its side when 0.
    int typeNum = 0;
    QString confirm = u" "_s;
    /// Any other columns, by name.
    QVariantMap more;
    QString table = u"pekova"_s;
};

/// A real data file in the test's home folder, with the template's kinds (0 to 8) and types, and no line yet.
class TestLedger : public DataFile {
public:
    explicit TestLedger(const QString& name = u"bank.qdlx"_s);

    /// Each gives the id of the new line.
    qint64 add(const TestLine& line);
    qint64 add(const QString& date, double amount, const QString& detail = u" "_s);
    qint64 addResetLine(const QString& date, double amount, const QString& detail = u"יתרה התחלתית"_s);
    /// Adds a row to any table.
    qint64 addRow(const QString& table, const QVariantMap& values);

    /// Each replaces an entry that has the same id or number.
    void addKind(const QString& id, const QString& name);
    void addCategory(int categoryNum, const QString& name);
    /// Creates the type's category too, when that is missing.
    void addType(int typeNum, const QString& name);

    void set(qint64 id, const QString& column, const QVariant& value);
    /// A column of a ledger line.
    template <typename Value = QString>
    std::optional<Value> field(qint64 id, const QString& column) const
    {
        return value<Value>(u"SELECT %1 FROM pekova WHERE id = ?"_s.arg(quotedName(column)), id);
    }
    int count(const QString& table = u"pekova"_s) const;
    QStringList rows(const QString& sql) const;
};

/// The result of a query, a text to a row, with "|" between the columns.
QStringList rowsOf(const DataFile& file, const QString& sql);

} // namespace pekova::test
