#pragma once

#include "platform/Literals.h"
#include "widgets/Theme.h"

#include <QIcon>

namespace pekova {

/// A glyph of the Material icon font, by its name ("add", "calendar_today"), at any size. It is lighter under the
/// mouse and faded when disabled.
QIcon glyphIcon(const QString& name, QColor colour = theme::accent);
/// Whether the icon font has a glyph of that name.
bool hasGlyph(const QString& name);
/// The program's own picture, for windows and for the desktop.
QIcon applicationIcon();
QPixmap applicationPicture(int side);

} // namespace pekova
