#pragma once

#include "platform/Literals.h"

#include <QDate>

#include <optional>

namespace pekova {

using OptionalDate = std::optional<QDate>;

/// dd/MM/yyyy; no date gives the empty text.
QString formatDate(OptionalDate date);
/// dd/MM/yy; no date gives the empty text.
QString formatDateShort(OptionalDate date);
/// Day, month and year between slashes, points or dashes, or yyyy-MM-dd. Two-digit years are 1950 to 2049.
OptionalDate parseDate(QStringView text);

QChar getHebrewWeekdayLetter(QDate date);

} // namespace pekova
