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

} // namespace pekova
