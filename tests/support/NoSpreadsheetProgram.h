#pragma once

#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace pekova::test {

/// While it lives, the desktop answers, to this process and to those it starts, that it knows no program for workbooks.
class NoSpreadsheetProgram {
public:
    NoSpreadsheetProgram()
    {
        const QString query = folder_.filePath("xdg-mime");
        replaceFile(query, "#!/bin/sh\n");
        QFile::setPermissions(query, QFile::ReadOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(folder_.path()) + ':' + path_);
    }
    ~NoSpreadsheetProgram() { qputenv("PATH", path_); }

    NoSpreadsheetProgram(const NoSpreadsheetProgram&) = delete;
    NoSpreadsheetProgram& operator=(const NoSpreadsheetProgram&) = delete;

private:
    const QByteArray path_ = qgetenv("PATH");
    QTemporaryDir folder_;
};

} // namespace pekova::test
