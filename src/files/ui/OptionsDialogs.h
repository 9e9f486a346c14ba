#pragma once

#include "core/Services.h"

class QWidget;

namespace pekova {

/// The default editing language. Like the general options, it is stored at once, and only when confirmed.
void showLanguageDialog(QWidget* parent, Services services);
/// The editing language and the three general switches.
void showConfigurationDialog(QWidget* parent, Services services);

} // namespace pekova
