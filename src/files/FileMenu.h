#pragma once

#include "core/Html.h"

namespace pekova {

/// The id that a recent file sends is this, followed by its path.
inline constexpr QStringView recentFilePrefix = u"FILE:";

/// A line of the opening page's column of commands, or of the main window's file menu.
struct FileMenuItem {
    QString id;
    QString caption;
    QString glyph;
    bool startsGroup = false;
};

using FileMenu = std::vector<FileMenuItem>;

/// How the main window has its file open.
enum class FileMenuHost { WritableFile, ReadOnlyFile, MergedFull };

FileMenu openingMenu();
FileMenu mainWindowMenu(FileMenuHost host);

/// Writes the commands, with the recent files, given in the order of their slots, under "open".
void writeFileMenu(Html& html, const FileMenu& menu, QStringList recentFiles);
/// The room under the main window's file menu, with the program's logo where it leaves enough of it.
void writeLogoArea(Html& html);
/// The head of a page that holds a file menu.
PageHead fileMenuHead(const QString& bodyClass);

} // namespace pekova
