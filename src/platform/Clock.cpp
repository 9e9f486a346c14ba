#include "platform/Clock.h"

#include "platform/Literals.h"

namespace pekova {

ProcessClock::ProcessClock() : today_(QDate::fromString(qEnvironmentVariable("PEKOVA_TODAY"), u"yyyy-MM-dd"_s)) {}

QDateTime ProcessClock::now() const
{
    const QDateTime now = QDateTime::currentDateTime();
    return today_.isValid() ? QDateTime(today_, now.time()) : now;
}

} // namespace pekova
