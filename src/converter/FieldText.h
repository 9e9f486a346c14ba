#pragma once

#include "core/Dates.h"

#include <QDateTime>
#include <QStringList>

namespace pekova {

/// The fields of a line in which quotation marks protect delimiters and a doubled mark stands for one.
QStringList splitQuotedLine(QStringView line, QChar delimiter);

/// The field without its enclosing quotation marks and, if asked, with its Hebrew in reading order.
QString cleanFieldText(QString field, bool reverseHebrew);

} // namespace pekova
