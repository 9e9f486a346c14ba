#pragma once

#include "core/Dates.h"
#include "core/Services.h"

class QWidget;

namespace pekova {

enum class CalendarPlace { BesideField, LeftOfCell };

/// Shows the calendar on the field's date, or else on the day last picked in any calendar of the process, or else on
/// today; beside `anchor`'s button when that is a field and over it otherwise, or to the left of a grid's cell. A click
/// on a day, or Enter, ends it. Empty when it was closed, which also forgets the last day.
OptionalDate pickDate(QWidget* anchor, Services services, OptionalDate fieldDate,
                      const QString& title = u"בחירת תאריך"_s, CalendarPlace place = CalendarPlace::BesideField);

} // namespace pekova
