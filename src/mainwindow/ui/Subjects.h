#pragma once

#include <QPoint>

#include <optional>

namespace pekova {

class MainWindow;

/// Lets every subject add its commands to the window's table. Each has one function, in a file of its own.
void connectSubjects(MainWindow& window);

void connectCommandRules(MainWindow& window);

void connectLineCommands(MainWindow& window);

void connectColourCommands(MainWindow& window);

void connectFileMenuCommands(MainWindow& window);

void connectOutputCommands(MainWindow& window);

void connectOptionCommands(MainWindow& window);
/// The dialog of the shown columns, with its corner at a point of the screen.
void chooseColumns(MainWindow& window, std::optional<QPoint> corner);

void connectHelpCommands(MainWindow& window);

void connectImportCommands(MainWindow& window);

} // namespace pekova
