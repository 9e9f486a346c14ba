#pragma once

namespace pekova {

/// When the environment variable PEKOVA_AUTOMATION names a folder, the process answers questions about its windows on
/// a local socket there, named after the program and its process id: where a widget, a grid's cell or a page's element
/// lies on the screen, and what it shows. It only reads; keys and clicks come from the display, as a user's do. This is
/// how tests follow the real programs. Without the variable nothing listens.
void startAutomationChannel();

} // namespace pekova
