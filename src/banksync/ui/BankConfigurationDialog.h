#pragma once

#include "core/Services.h"

class QWidget;

namespace pekova {

class DataFile;

/// Edits and stores the reconciliation's options. False when the user cancels; throws Failure.
bool showBankConfiguration(QWidget* parent, Services services, DataFile& file);

} // namespace pekova
