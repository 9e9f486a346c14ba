#pragma once

#include <QPoint>

class QWidget;

namespace pekova {

class CommandTable;

// Each pops up at a point of the screen and returns at once.

void showLineMenu(QWidget* window, CommandTable& commands, QPoint position);
void showHelpMenu(QWidget* window, CommandTable& commands, QPoint position);

} // namespace pekova
