#pragma once

#include <QDateTime>

namespace pekova {

/// The one source of the date and time, so that tests can set them.
class Clock {
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
    QDate today() const { return now().date(); }
};

/// The clock of a program's process. When the environment variable PEKOVA_TODAY names a day (yyyy-MM-dd) as the
/// process starts, that day is today, and only the time of day runs: tests of the whole programs set it, so that what
/// they see does not depend on the day that they run.
class ProcessClock : public Clock {
public:
    ProcessClock();

    QDateTime now() const override;

private:
    QDate today_;
};

} // namespace pekova
