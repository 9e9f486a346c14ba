#pragma once

#include "platform/Literals.h"

#include <QFile>

namespace pekova {

/// Tells the user's other processes that something is going on, for as long as it lives. It is a lock in the runtime
/// folder, so it goes with its process even when that is killed.
class Marker {
public:
    enum class Sharing {
        /// Any number may carry the caption.
        Shared,
        /// Waits until no other marker carries it.
        OneAtATime
    };

    /// Throws Failure.
    explicit Marker(const QString& caption, Sharing sharing = Sharing::Shared);

    /// Whether a marker with this caption lives in any process, this one included.
    static bool exists(const QString& caption);
    /// Whether a marker other than this one carries its caption.
    bool hasCompany() const;

private:
    QFile file_;
};

} // namespace pekova
