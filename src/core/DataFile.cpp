#include "core/DataFile.h"

#include "core/LineFunctions.h"
#include "platform/DurableFiles.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/Trace.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

namespace pekova {
namespace {

constexpr int busyTimeoutMs = 10'000;
/// In KiB. A ledger of 100,000 lines takes some 13 MB. Within SQLite's usual 2 MB every pass of a report or a reload
/// over a larger file would read each of its pages from the system again.
constexpr int pageCacheKiB = 64 * 1024;

/// SQLite counts every allocation under one lock of the whole process, for figures that nothing here asks for. Without
/// the count, a pass over a large ledger takes about half as long, and passes on threads side by side no longer wait
/// for one another. It can be switched off only before SQLite's first use in the process.
void stopCountingMemory()
{
    static const bool stopped = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
    Q_UNUSED(stopped);
}

int openFlags(DataFile::Access access)
{
    switch (access) {
    case DataFile::Access::ReadOnly:
        return SQLITE_OPEN_READONLY;
    case DataFile::Access::ReadWrite:
        return SQLITE_OPEN_READWRITE;
    case DataFile::Access::Create:
        break;
    }
    return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}

/// The user's reason for what SQLite reports; empty where there is none to give.
QString reasonFor(int code, const QString& path)
{
    switch (code & 0xff) {
    case SQLITE_CANTOPEN:
        if (const QFileInfo file(path); file.exists() && !file.isReadable())
            return u"אין הרשאה לפתוח את הקובץ:"_s;
        return u"לא ניתן לפתוח את הקובץ:"_s;
    case SQLITE_CORRUPT:
        return u"הקובץ פגום:"_s;
    case SQLITE_NOTADB:
        // A file of the wrong kind and a damaged beginning look the same.
        return u"הקובץ פגום או שאינו קובץ נתונים של פקובה:"_s;
    case SQLITE_READONLY:
        return u"לא ניתן לכתוב לקובץ:"_s;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return u"אין הרשאה לגשת לקובץ:"_s;
    case SQLITE_FULL:
        return u"אין מקום בדיסק לשמירת הקובץ:"_s;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return u"הקובץ תפוס כרגע על ידי תוכנית אחרת:"_s;
    case SQLITE_IOERR:
        return u"שגיאה בקריאת הקובץ או בכתיבתו:"_s;
    default:
        return {};
    }
}

/// SQLite's own words are for the trace log. Only where there is no reason of ours do they reach the user as well.
[[noreturn]] void throwFailure(int code, const QString& path, const char* detail)
{
    const QString sqliteText = QString::fromUtf8(detail);
    writeLog(Trace::currentProcedure(), u"SQLite error %1: %2"_s.arg(code).arg(sqliteText));
    const QString reason = reasonFor(code, path);
    QString message = (reason.isEmpty() ? u"שגיאה בגישה לקובץ:"_s : reason) + u'\n' + shownPath(path);
    if (reason.isEmpty())
        message += u'\n' + sqliteText;
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
        throw FileInUse(message);
    throw Failure(message);
}

} // namespace

DataFile::DataFile(const QString& path, Access access) : path_(path)
{
    stopCountingMemory();
    try {
        database_ = std::make_unique<SQLite::Database>(path.toStdString(), openFlags(access) | SQLITE_OPEN_NOMUTEX,
                                                       busyTimeoutMs);
    } catch (const SQLite::Exception& error) {
        throwFailure(error.getErrorCode(), path, error.what());
    }
    // A commit ends with the journal's removal, which must last too: after a power cut a journal that comes back is
    // rolled back, and takes with it a change that was reported as stored.
    exec(u"PRAGMA synchronous = EXTRA"_s);
    // Spilling would take the exclusive lock and shut readers out for the rest of a long transaction.
    exec(u"PRAGMA cache_spill = OFF"_s);
    exec(u"PRAGMA cache_size = -%1"_s.arg(pageCacheKiB));
    // A savepoint within a transaction keeps the pages that it changes in a journal of its own, which then stays in
    // memory: an import that writes its lines anew where it has just deleted them would write each page twice.
    exec(u"PRAGMA temp_store = MEMORY"_s);
    addLineFunctions(handle());
}

DataFile::~DataFile() = default;

sqlite3* DataFile::handle() const
{
    return database_->getHandle();
}

void DataFile::throwLastError() const
{
    throwFailure(database_->getErrorCode(), path_, database_->getErrorMsg());
}

void DataFile::compact()
{
    sqlite3_busy_timeout(handle(), 0);
    const auto waitsAgain = qScopeGuard([this] { sqlite3_busy_timeout(handle(), busyTimeoutMs); });
    exec(u"VACUUM"_s);
}

void DataFile::copyTo(const QString& target) const
{
    Statement copy = prepare(u"VACUUM INTO ?"_s);
    copy.bind(target);
    try {
        copy.run();
    } catch (const Failure&) {
        // What went wrong is told of the file that was being written, unless it lay in the one that was read.
        const int code = sqlite3_errcode(handle()) & 0xff;
        if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_BUSY || code == SQLITE_LOCKED)
            throw;
        throwFailure(sqlite3_extended_errcode(handle()), target, sqlite3_errmsg(handle()));
    }
}

bool DataFile::isWritable() const
{
    return !isHeldReadOnly_ && sqlite3_db_readonly(handle(), "main") == 0;
}

qint64 DataFile::lastInsertedId() const
{
    return database_->getLastInsertRowid();
}

bool DataFile::hasTable(const QString& table) const
{
    return !columnsOf(table).isEmpty();
}

QStringList DataFile::columnsOf(const QString& table) const
{
    QStringList names;
    for (auto columns = query(u"SELECT name FROM pragma_table_info(?)"_s, table); columns.next();)
        names << columns.text(0);
    return names;
}

bool DataFile::hasColumn(const QString& table, const QString& column) const
{
    return columnsOf(table).contains(column, Qt::CaseInsensitive);
}

bool DataFile::isInTransaction() const
{
    return sqlite3_get_autocommit(handle()) == 0;
}

qint64 DataFile::dataVersion() const
{
    return value<qint64>(u"PRAGMA data_version"_s).value();
}

std::optional<DataFile::ChangeStamp> DataFile::changeStamp() const
{
    const qint64 version = dataVersion();
    sqlite3_file* opened = nullptr;
    unsigned char counter[4] = {};
    // Read where SQLite reads it, from the file that the connection has open.
    if (sqlite3_file_control(handle(), "main", SQLITE_FCNTL_FILE_POINTER, &opened) != SQLITE_OK || !opened ||
        !opened->pMethods || opened->pMethods->xRead(opened, counter, sizeof counter, 24) != SQLITE_OK)
        return std::nullopt;
    return ChangeStamp{version,
                       quint32(counter[0]) << 24 | quint32(counter[1]) << 16 | quint32(counter[2]) << 8 | counter[3]};
}

void DataFile::detachUnused()
{
    if (isInTransaction())
        return;
    std::erase_if(attached_, [this](const Attached& attached) {
        if (attached.users > 0)
            return false;
        try {
            exec(u"DETACH DATABASE "_s + attached.schema);
        } catch (const Failure& failure) {
            qWarning("%s", failure.what());
        }
        return true;
    });
}

void DataFile::syncAttachedFolders() const
{
    QStringList folders;
    for (const Attached& attached : attached_) {
        if (const QString folder = QFileInfo(attached.path).absolutePath(); !folders.contains(folder))
            folders << folder;
    }
    for (const QString& folder : folders)
        syncFolder(folder);
}

std::shared_ptr<OpenFile> DataFile::heldOpen(const QString& path) const
{
    const auto attached = std::ranges::find(attached_, QFileInfo(path).canonicalFilePath(), &Attached::path);
    return attached == attached_.end() ? nullptr : attached->opened;
}

Attachment::Attachment(DataFile& host, const QString& path, std::shared_ptr<OpenFile> opened) : host_(host)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        throw Failure(u"הקובץ לא נמצא:\n%1"_s.arg(shownPath(path)));
    auto attached = std::ranges::find(host_.attached_, canonical, &DataFile::Attached::path);
    if (attached == host_.attached_.end()) {
        const QString schema = u"other%1"_s.arg(++host_.attachments_);
        // It gets SQLite's full sync, not this file's: the pragma cannot be given inside a transaction. Its journal's
        // removal is made to last by the commit.
        host_.exec(u"ATTACH DATABASE ? AS "_s + schema, canonical);
        attached = host_.attached_.insert(host_.attached_.end(), {.path = canonical, .schema = schema});
    }
    ++attached->users;
    if (opened)
        attached->opened = std::move(opened);
    schema_ = attached->schema;
}

Attachment::~Attachment()
{
    const auto attached = std::ranges::find(host_.attached_, schema_, &DataFile::Attached::schema);
    --attached->users;
    host_.detachUnused();
}

namespace {

/// By SQLite's rule a journal whose first byte is zero is never rolled back: its header is written only once the
/// pages that it keeps are safely on the disk, and before the file itself changes.
bool isHot(const QByteArray& journal)
{
    return !journal.isEmpty() && journal.front() != 0;
}

/// Lets SQLite roll back the journal if it is hot; one that names the super-journal but that SQLite will never roll
/// back, which would otherwise keep the super-journal, and its name at the journal's end, for good, is removed. Both
/// only while this holds the reserved lock of the journal's file, so that no change of that file can be writing the
/// journal meanwhile. Tells whether the journal is gone.
bool settleJournal(const QString& journal, const QByteArray& superJournal)
{
    const QString suffix = u"-journal"_s;
    if (!journal.endsWith(suffix))
        return false;
    stopCountingMemory();
    sqlite3* database = nullptr;
    bool isGone = false;
    if (sqlite3_open_v2(QFile::encodeName(journal.chopped(suffix.size())).constData(), &database, SQLITE_OPEN_READWRITE,
                        nullptr) == SQLITE_OK &&
        sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        // Taking the lock rolled back whatever SQLite found to be hot.
        QFile file(journal);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        file.close();
        isGone = !file.exists() || (!isHot(bytes) && (!bytes.contains(superJournal) || QFile::remove(journal)));
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(database);
    return isGone;
}

} // namespace

void removeStaleSuperJournals(const QString& path)
{
    const QFileInfo file(path);
    const QString prefix = file.fileName() + u"-mj"_s;
    for (const QFileInfo& found : file.dir().entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!found.fileName().startsWith(prefix))
            continue;
        QFile superJournal(found.filePath());
        if (!superJournal.open(QIODevice::ReadOnly))
            continue;
        // The journals of the files that took part, each name ended by a zero byte. A journal that is still to be
        // rolled back ends with the name of its super-journal, which SQLite needs until it has done so.
        const QList<QByteArray> journals = superJournal.readAll().split('\0');
        superJournal.close();
        const QByteArray name = QFile::encodeName(found.absoluteFilePath());
        if (std::ranges::all_of(journals, [&](const QByteArray& journal) {
                QFile child(QFile::decodeName(journal));
                if (journal.isEmpty() || !child.open(QIODevice::ReadOnly))
                    return true;
                const QByteArray bytes = child.readAll();
                child.close();
                return !bytes.contains(name) || settleJournal(child.fileName(), name);
            }))
            QFile::remove(found.filePath());
    }
}

Savepoint::Savepoint(DataFile& file) : file_(file), isOutermost_(!file.isInTransaction())
{
    file_.exec(u"SAVEPOINT change"_s);
}

Savepoint::~Savepoint()
{
    if (!isOpen_)
        return;
    // After a full disk or a write error SQLite has already undone the whole transaction.
    if (file_.isInTransaction()) {
        try {
            if (isOutermost_) {
                file_.exec(u"ROLLBACK"_s);
            } else {
                file_.exec(u"ROLLBACK TO change"_s);
                file_.exec(u"RELEASE change"_s);
            }
        } catch (const Failure& failure) {
            qWarning("%s", failure.what());
        }
    }
    file_.detachUnused();
}

void Savepoint::commit()
{
    file_.exec(u"RELEASE change"_s);
    isOpen_ = false;
    if (isOutermost_)
        file_.syncAttachedFolders();
    file_.detachUnused();
}

} // namespace pekova
