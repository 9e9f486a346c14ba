#pragma once

#include "platform/Literals.h"

namespace pekova {

/// A message that closes by itself, so that it cannot hold up a run that nobody watches.
struct Notice {
    QString heading;
    QString detail;
    QString title = u"שגיאה"_s;
};

/// What a conversion run shows while it works.
class RunDisplay {
public:
    virtual ~RunDisplay() = default;

    /// While an outside program runs.
    virtual void showConnecting(bool isShown) = 0;
    virtual void showProgress(const QString& source, int percent) = 0;
    virtual void hideProgress() = 0;
    /// Returns when the notice has closed.
    virtual void notify(const Notice& notice) = 0;
};

} // namespace pekova
