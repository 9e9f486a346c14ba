#pragma once

#include "core/DataFile.h"
#include "core/Prompts.h"

namespace pekova {

/// Tells the user that a file which must be written here is held by another, or cannot be written.
QString fileInUseMessage(const QString& path);

/// Where an upgrade moves a file of the old extension, unless it is told where: "x" after it, the name in small
/// letters.
QString upgradedPathOf(const QString& oldPath);

class FileLock;
class Marker;
class ScratchFile;

/// The file was written by a newer version of the program.
class NewerFile : public Failure {
public:
    explicit NewerFile(const QString& message) : Failure(message, Tone::Warning) {}
};

/// A data file that is ready for use: locked when it is written, converted from Jet, past its password and at the
/// current schema. The lock is released when this goes.
class OpenFile {
public:
    enum class Mode {
        Read,
        /// Read-only, without a word, when another holds the lock.
        WriteIfFree,
        /// When another holds the lock the user chooses: read only, cancel, or release it by force.
        WriteOrAsk,
        /// When another holds the lock the user is told who, and the file is not opened.
        WriteOrRefuse,
        /// Writes without taking the lock: the process that started this one holds it, or the file is a work file.
        WriteUnlocked
    };

    struct Options {
        Mode mode = Mode::Read;
        bool asksPassword = false;
        /// Compacts a file whose lock was taken, as a ledger's start does.
        bool compacts = false;
        /// Opens a file of a newer program unless its lock was taken, instead of refusing it.
        bool acceptsNewer = false;
        /// A file of an older schema that is not written here is refused as in use, as the ledger's own window
        /// must: it can be upgraded only by whoever writes it. Otherwise it is read through an upgraded private copy.
        bool upgradesOnlyWhenWritten = false;
        /// A file of version 23 is refused unless this says where to convert it to (empty: beside it, with the new
        /// extension). The old file stays as it is. A later version that changes its extension is moved there.
        std::optional<QString> conversionTarget;
    };

    /// Null when the user cancelled, or was told why the file cannot be written. Throws Failure when the file is
    /// missing, damaged, foreign, too old or too new (NewerFile); it is then left as it was.
    static std::unique_ptr<OpenFile> open(const QString& path, Prompts& prompts, const Options& options);
    ~OpenFile();

    DataFile& file() const { return *file_; }
    /// The file as the user knows it. An upgrade may have changed its extension, and `file()` may be a private copy.
    const QString& path() const { return path_; }
    bool isWritable() const { return file_->isWritable(); }
    /// Closes the file and keeps its lock, so that it can be replaced. Only path() may be used afterwards.
    void disconnect() { file_.reset(); }

private:
    OpenFile(QString path, Prompts& prompts, Options options);

    bool decideAccess();
    bool fallBackToReading();
    bool connect();
    bool connectInPlace();
    bool connectThroughCopy();
    bool admits(const DataFile& file) const;
    QString upgradedPath(int version) const;
    void install(const ScratchFile& upgraded, int version);

    QString path_;
    Prompts& prompts_;
    Options options_;
    bool writes_ = false;
    std::unique_ptr<FileLock> lock_;
    std::unique_ptr<Marker> marker_;
    std::unique_ptr<ScratchFile> privateCopy_;
    std::unique_ptr<DataFile> file_;
};

} // namespace pekova
