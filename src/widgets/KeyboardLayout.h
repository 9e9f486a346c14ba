#pragma once

namespace pekova {

class Settings;

enum class KeyboardLayout { Hebrew, English };

// Best effort: only X11 lets a program choose, and only among the layouts that the user has set up.

void setKeyboardLayout(KeyboardLayout layout);
/// Switches to the editing language of the settings, when that is one of the two.
void setEditingLayout(const Settings& settings);
/// Whether the settings have texts typed in English, and so from left to right.
bool typesInEnglish(const Settings& settings);
/// Goes back to the layout that the user had before the first switch.
void restoreKeyboardLayout();

} // namespace pekova
