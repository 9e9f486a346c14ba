#pragma once

#include "platform/Literals.h"

#include <QLabel>
#include <QLineEdit>

namespace pekova {

/// A new widget with its objectName: named<QCheckBox>("chkDefault", "קבע כברירת מחדל").
template <typename Widget, typename... Arguments>
Widget* named(const QString& name, Arguments&&... arguments)
{
    auto* widget = new Widget(std::forward<Arguments>(arguments)...);
    widget->setObjectName(name);
    return widget;
}

/// A label that never reads its text as HTML, with one of the looks of theme::setLook.
QLabel* makeLabel(const QString& text, const char* look = nullptr);
/// The same, named, for texts of any length, which it breaks into lines: paragraphs, paths and command lines.
QLabel* wrappingLabel(const QString& name, const QString& text = {}, const char* look = nullptr);
QLabel* makeGlyphLabel(const QString& glyph, QColor colour, int size);
/// A box for a path or an address, which read from the left.
QLineEdit* makePathBox(const QString& name, const QString& text = {});
QLineEdit* makePasswordBox(const QString& name);
/// Puts a small button, which has the given name, inside the box.
QAction* addBoxButton(QLineEdit* box, const QString& name, const QString& glyph, const QString& toolTip);
/// Whether the user went on to another field, and not merely to a menu or another window.
bool isLeavingField(const QFocusEvent& event);

} // namespace pekova
