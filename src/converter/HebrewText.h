#pragma once

#include "platform/Literals.h"

#include <QByteArray>

namespace pekova {

constexpr bool isHebrewLetter(QChar c)
{
    return c >= u'א' && c <= u'ת';
}

/// Turns text that was stored in the order in which it is seen into reading order. Numbers and Latin words keep their
/// own order, and padding is dropped.
QString reverseHebrewText(QStringView text);

/// Moves the letters of the DOS code page to their places in Windows-1255.
QByteArray dosHebrewToWindows(QByteArray bytes);

// Three packages write workbooks whose Hebrew went through a wrong code page. Letters that are sound stay as they are.

/// DOS Hebrew that was read as Windows-1255.
QString repairCrtvText(QString text);
/// Windows-1255 that was read as DOS Hebrew.
QString repairRivhitText(QString text);
/// Bytes of Windows-1255 that were stored as they are, one or two to a character.
QString repairEruitText(const QString& text);

} // namespace pekova
