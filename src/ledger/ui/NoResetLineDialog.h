#pragma once

#include "core/Services.h"
#include "ledger/ResetLine.h"

class QWidget;

namespace pekova {

/// Asks where the reset line of a file that has none belongs. Empty when the dialog was closed.
std::optional<ResetChoice> askResetLine(QWidget* parent, Services services);

} // namespace pekova
