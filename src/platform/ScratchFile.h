#pragma once

#include "platform/Literals.h"

namespace pekova {

/// A new, empty file with a name of its own. It is removed when this goes, unless it was moved away.
class ScratchFile {
public:
    /// Throws Failure.
    explicit ScratchFile(const QString& folder);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const QString& path() const { return path_; }

private:
    QString path_;
};

} // namespace pekova
