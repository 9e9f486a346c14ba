#pragma once

#include "core/Prompts.h"

class QWidget;

namespace pekova {

/// Shows the calculator on `start`, under `anchor` when that is a field and over it otherwise. Empty when cancelled.
std::optional<double> calculate(QWidget* anchor, Prompts& prompts, double start, const QString& title = u"מחשבון"_s);

} // namespace pekova
