#pragma once

#include "core/Statement.h"
#include "platform/Failure.h"

#include <QScopedValueRollback>
#include <QStringList>

#include <memory>
#include <vector>

struct sqlite3;
namespace SQLite {
class Database;
}

namespace pekova {

class OpenFile;

/// Another program holds the file, longer than a change takes.
class FileInUse : public Failure {
public:
    using Failure::Failure;
};

/// A connection to one SQLite file: a ledger, the rate store or downloaded bank data. Errors throw Failure.
class DataFile {
public:
    enum class Access { ReadOnly, ReadWrite, Create };

    DataFile(const QString& path, Access access);
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    const QString& path() const { return path_; }
    bool isWritable() const;

    /// A statement to bind and run, as often as needed.
    Statement prepare(const QString& sql) const { return {*this, sql}; }

    template <typename... Values>
    Statement query(const QString& sql, const Values&... values) const
    {
        Statement statement = prepare(sql);
        statement.bind(values...);
        return statement;
    }

    /// The first column of the first row; empty when there is no row or the value is Null.
    template <typename Value, typename... Values>
    std::optional<Value> value(const QString& sql, const Values&... values) const
    {
        Statement statement = query(sql, values...);
        return statement.next() ? statement.get<Value>(0) : std::nullopt;
    }

    template <typename... Values>
    bool exists(const QString& sql, const Values&... values) const
    {
        return query(sql, values...).next();
    }

    /// Gives the number of rows that were changed.
    template <typename... Values>
    int exec(const QString& sql, const Values&... values)
    {
        return query(sql, values...).run();
    }

    /// Gives the id of the new row.
    template <typename... Values>
    qint64 insert(const QString& sql, const Values&... values)
    {
        exec(sql, values...);
        return lastInsertedId();
    }

    /// Writes a compact copy of the file to `target`, which must not exist. A failure to write it, such as a disk that
    /// fills, names the target.
    void copyTo(const QString& target) const;
    /// Gives back the pages that deleted rows left free. It waits for no other connection: while one is reading the
    /// file, it throws FileInUse at once.
    void compact();

    qint64 lastInsertedId() const;
    bool hasTable(const QString& table) const;
    QStringList columnsOf(const QString& table) const;
    bool hasColumn(const QString& table, const QString& column) const;
    bool isInTransaction() const;
    /// Changes whenever another connection has stored a change in the file.
    qint64 dataVersion() const;
    /// Two equal stamps say that no connection, this one included, has stored a change in the file between them.
    struct ChangeStamp {
        qint64 dataVersion = 0;
        /// The count in the file's header of the transactions that changed it.
        quint32 changeCounter = 0;
        bool operator==(const ChangeStamp&) const = default;
    };
    /// Empty when the header cannot be read.
    std::optional<ChangeStamp> changeStamp() const;
    /// The other file that an Attachment keeps open, with its lock, until this file's transaction has ended; null when
    /// there is none.
    std::shared_ptr<OpenFile> heldOpen(const QString& path) const;

private:
    friend class Attachment;
    friend class ReadOnlyScope;
    friend class Savepoint;
    friend class Statement;
    sqlite3* handle() const;
    [[noreturn]] void throwLastError() const;
    /// Detaches the files that no Attachment uses, unless a transaction still holds their changes.
    void detachUnused();
    /// After a commit, makes the removal of the attached files' journals last, as this file's own sync does for its
    /// journal.
    void syncAttachedFolders() const;

    struct Attached {
        QString path;
        QString schema;
        int users = 0;
        std::shared_ptr<OpenFile> opened;
    };

    QString path_;
    std::unique_ptr<SQLite::Database> database_;
    bool isHeldReadOnly_ = false;
    std::vector<Attached> attached_;
    int attachments_ = 0;
};

/// Another data file, reached through this file's connection under a schema name of its own, so that a change of
/// both is one transaction: SQLite commits the two through a super-journal, and a crash leaves both as they were or
/// both changed. The file stays attached, and open with its lock when `opened` holds it, until the outermost
/// transaction that changed it has ended, so that a savepoint held open around the change decides for both files.
class Attachment {
public:
    Attachment(DataFile& host, const QString& path, std::shared_ptr<OpenFile> opened = {});
    ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    DataFile& host() const { return host_; }
    /// What names its tables, as in "other1.pekova".
    const QString& schema() const { return schema_; }

private:
    DataFile& host_;
    QString schema_;
};

/// Removes the super-journals of changes of two files through this one that a crash left, and that no journal of any
/// file still names. Only for one who holds the file's lock, since no change through it can then be under way.
void removeStaleSuperJournals(const QString& path);

/// While it lives the file says that it is not writable. Unlike a second connection, it sees an open transaction.
class ReadOnlyScope : QScopedValueRollback<bool> {
public:
    explicit ReadOnlyScope(DataFile& file) : QScopedValueRollback(file.isHeldReadOnly_, true) {}
};

/// All or nothing: what is changed while it lives is undone unless commit() is reached. Savepoints nest.
class Savepoint {
public:
    explicit Savepoint(DataFile& file);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void commit();

private:
    DataFile& file_;
    const bool isOutermost_;
    bool isOpen_ = true;
};

} // namespace pekova
