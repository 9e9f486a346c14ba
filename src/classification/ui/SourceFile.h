#pragma once

#include "core/OpenFile.h"
#include "core/Services.h"

class QWidget;

namespace pekova {

/// Lets the user choose a data file to import from, asks the question, and opens the file for reading. Null when the
/// user drew back. Throws Failure.
std::unique_ptr<OpenFile> openSourceFile(QWidget* parent, Services services, const QString& question);

} // namespace pekova
