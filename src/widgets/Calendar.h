#pragma once

#include "core/Dates.h"

class QWidget;

namespace pekova {

/// Shows the calendar on `start`, under `anchor` when that is a field and over it otherwise. A click on a day, or
/// Enter, ends it. Empty when it was closed.
OptionalDate pickDate(QWidget* anchor, QDate start, const QString& title = u"בחירת תאריך"_s);

} // namespace pekova
