#pragma once

#include "core/Texts.h"

namespace pekova {

class DataFile;

/// The open file that a report is about.
struct ReportFile {
    DataFile& file;
    /// As the user knows it.
    QString path;
    /// It is the working file of a group.
    bool isMerged = false;
    QString groupName;

    QString title() const { return getFileTitle(path); }
};

} // namespace pekova
