#pragma once

#include "core/Services.h"
#include "files/ServerAnswers.h"

class QWidget;

namespace pekova {

// Both download an installer and its detached signature, which lies at the same address with ".sig" after it, and
// start only an installer that the configured key has signed.

/// Offers a newer version of the program. True when its installer was started, and the program should end.
bool offerRelease(QWidget* parent, Services services, const Release& release);

struct Component {
    QUrl downloadUrl;
    /// What the user is told about it.
    QString description;
    bool silent = false;
};

/// Offers a component, and waits for the end of its installer.
void offerComponent(QWidget* parent, Services services, const Component& component);

} // namespace pekova
