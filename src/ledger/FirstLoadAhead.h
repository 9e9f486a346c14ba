#pragma once

#include "ledger/Ledger.h"
#include "ledger/LineParts.h"

#include <functional>
#include <future>

namespace pekova {

class DataFile;

/// The copy of a file as it was opened, which threads read on connections of their own while the file's own
/// connection checks and repairs the file. What they read holds for the file as long as no change has reached it.
class CopyAsOpened {
public:
    CopyAsOpened(const QString& path, const QString& copy);
    ~CopyAsOpened();
    CopyAsOpened(const CopyAsOpened&) = delete;
    CopyAsOpened& operator=(const CopyAsOpened&) = delete;

    const QString& path() const { return copy_; }
    /// Whether `file` still holds just what the copy holds.
    bool isLike(const DataFile& file) const;

private:
    QString copy_;
    /// On the file itself, to tell whether a change reached it.
    std::unique_ptr<DataFile> watch_;
    qint64 version_ = 0;
};

/// What `read` gives for a file, read ahead from its copy on a thread of its own.
template <typename Result>
class ReadAhead {
public:
    using Read = std::function<Result(const DataFile&)>;

    ReadAhead(const CopyAsOpened& copy, const Read& read)
        : copy_(copy), read_(read),
          result_(std::async(std::launch::async, [read, path = copy.path()] { return read(*openForOnePass(path)); }))
    {}
    /// Waits for the reading, which it then throws away.
    ~ReadAhead()
    {
        if (result_.valid())
            result_.wait();
    }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    /// What `read` gives for `file` as it is now: what was read ahead, unless a change reached the file since the copy
    /// was made or `file` has one under way; then, or when the reading ahead failed, `read` reads `file`. Only once.
    Result take(const DataFile& file)
    {
        try {
            Result result = result_.get();
            if (copy_.isLike(file))
                return result;
        } catch (const std::exception&) {
            // The file's own connection reads it, and reports what fails there.
        }
        return read_(file);
    }

private:
    const CopyAsOpened& copy_;
    Read read_;
    std::future<Result> result_;
};

/// The checks of a first load, of which each looks at the whole file or at a range of its lines.
enum class FirstCheck { InvalidNumbers, NeedsRepairs, BadLines, BadHistoryLines, BlankReferences, NewLineMarks };

/// What the first load reads of a file that was just opened for writing, read ahead from the copy of it as it was
/// opened.
struct FirstLoadAhead {
    FirstLoadAhead(const QString& path, const QString& copy);

    /// Whether the check finds something in `file` as it is now: what it found ahead, unless a change reached the file
    /// since the copy was made or `file` has one under way; then it looks at `file` itself.
    bool finds(FirstCheck check, const DataFile& file);

    CopyAsOpened copy;
    /// By check, as found in the ranges of the copy's lines side by side, each range checked for all on one thread.
    ReadAhead<std::vector<bool>> checks;
    ReadAhead<bool> lacksResetLine;
    /// All that a window reads but the lines, which are read beside it.
    ReadAhead<Ledger> withoutLines;
    /// In their canonical order.
    ReadAhead<std::vector<Line>> lines;
    ReadAhead<std::vector<qint64>> resetMarks;

private:
    std::optional<std::vector<bool>> found_;
};

} // namespace pekova
