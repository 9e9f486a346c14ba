#pragma once

#include <QKeyCombination>

class QKeyEvent;

namespace pekova {

/// The key as it is called on a Latin keyboard: under a Hebrew layout ב is Key_C. The keypad's Enter is Key_Return.
Qt::Key physicalKey(const QKeyEvent& event);
/// isShortcut(event, Qt::CTRL | Qt::Key_F), whatever the layout.
bool isShortcut(const QKeyEvent& event, QKeyCombination shortcut);
/// Whether the key gives a character: one with a text of its own, or Ctrl with a letter, which gives a control one.
bool givesCharacter(const QKeyEvent& event);

} // namespace pekova
