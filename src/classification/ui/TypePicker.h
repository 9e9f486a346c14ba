#pragma once

#include "classification/Classification.h"

class QWidget;

namespace pekova {

class Prompts;

struct TypeChoice {
    /// No type was chosen while the drop-down's search box held a text: the user has been told so, and the caller keeps
    /// its type.
    static constexpr int none = -1;

    /// The side's undefined type when no type was chosen and the search box was left empty.
    int typeNum = 0;
    /// The key that ended the choice, for the caller to act on. A double-click counts as Enter.
    Qt::Key key = Qt::Key_Return;
    Qt::KeyboardModifiers modifiers;
};

/// Who takes the type. An editor of a line takes it as the drop-down leaves it: Left and Right end the choice only when
/// a typed character opened the drop-down, and a search left blank there gives the side's undefined type. The find and
/// replace windows take it from the window that made the choice: Left and Right always end it, and a search left blank
/// in the larger window gives the undefined type too.
enum class PickerUse { Editing, Searching };

/// Drops the searchable list of one side's types down from the anchor, with `typed` as the start of the search. A
/// double-click in the search box changes to a larger window. Empty after Escape or a click outside. A blank search
/// gives the undefined type of `blankSide`, or else of the side offered.
std::optional<TypeChoice> pickType(QWidget* anchor, Prompts& prompts, const Classification& lists, Side side,
                                   int currentType, const QString& typed = {}, PickerUse use = PickerUse::Editing,
                                   std::optional<Side> blankSide = {});

} // namespace pekova
