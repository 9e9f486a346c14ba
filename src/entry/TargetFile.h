#pragma once

#include "classification/Classification.h"
#include "core/Dates.h"

#include <functional>
#include <memory>

namespace pekova {

class OpenFile;

/// The data file that the calling window holds open, if any.
struct OwnFile {
    DataFile* file = nullptr;
    /// As the user knows it.
    QString path;
    /// Reads the window's ledger again, once a dialog has written lines to it. May be empty.
    std::function<void()> refresh;
};

/// Tells the user that no line can be added to a file that is open only for reading.
void refuseReadOnly(Prompts& prompts);

/// A file that lines are about to be written to: the window's own, or another, which is locked while this lives, or
/// while a change of both waits for the window's transaction.
class TargetFile {
public:
    /// Null when the user gave up, or was told why the file cannot be written. `side` names the file in the notices
    /// of a file that lacks its lists or has not one reset line, when a dialog writes to more than one.
    static std::unique_ptr<TargetFile> open(const QString& path, const OwnFile& own, Prompts& prompts,
                                            const QString& side = {});
    ~TargetFile();

    DataFile& file() const { return file_; }
    const QString& path() const { return path_; }
    bool isOwn() const { return !opened_; }
    /// Null for the window's own file.
    const std::shared_ptr<OpenFile>& opened() const { return opened_; }
    const Classification& lists() const { return lists_; }
    OptionalDate resetDate() const { return resetDate_; }

private:
    TargetFile(DataFile& file, QString path);

    DataFile& file_;
    QString path_;
    Classification lists_;
    OptionalDate resetDate_;
    std::shared_ptr<OpenFile> opened_;
};

} // namespace pekova
