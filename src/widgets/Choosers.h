#pragma once

#include "platform/Literals.h"

#include <QColor>
#include <QStringList>

#include <optional>

class QWidget;

namespace pekova {

struct FileChoice {
    QString title = u"בחר קובץ"_s;
    /// The folder to start in, or the file to propose.
    QString start;
    /// As Qt writes them: "name (*.a *.b);;other (*.c)".
    QString filter = u"פקובה (*.qdlx)"_s;
    /// Added to a name that was typed without an extension.
    QString defaultSuffix;
    /// Off when the caller asks, or refuses, in its own words.
    bool confirmOverwrite = true;
};

/// Each gives nothing when the user cancels.
std::optional<QString> chooseFileToOpen(QWidget* parent, const FileChoice& choice);
QStringList chooseFilesToOpen(QWidget* parent, const FileChoice& choice);
std::optional<QString> chooseFileToSave(QWidget* parent, const FileChoice& choice);
std::optional<QString> chooseFolder(QWidget* parent, const QString& start, const QString& title = u"בחר תיקיה"_s);
/// Starts from black when there is no current colour.
std::optional<QColor> chooseColour(QWidget* parent, std::optional<QColor> current);

} // namespace pekova
