#pragma once

#include "core/Services.h"
#include "files/ServerAnswers.h"

class QWidget;

namespace pekova {

/// Offers a newer version of the program. True when its installer was started, and the program should end.
/// It downloads the installer and its detached signature, which lies at the same address with ".sig" after it, and
/// starts only an installer that the configured key has signed.
bool offerRelease(QWidget* parent, Services services, const Release& release);

} // namespace pekova
