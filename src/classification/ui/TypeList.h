#pragma once

#include "classification/Classification.h"

#include <QListWidget>

namespace pekova {

/// One side's categories with their types, both by name. The highlighted row is always a type.
class TypeList : public QListWidget {
public:
    TypeList(const Classification& lists, Side side, const QFont& font);

    /// Shows the types whose number or name begins with the text, and highlights the first. An empty text shows all
    /// and highlights none.
    void narrowTo(const QString& start);
    void highlight(int typeNum);
    /// To the next shown type, down for 1 and up for -1. False when there is none, or no highlight to move.
    bool moveHighlight(int step);

    /// Null when no row is highlighted.
    const TypeRecord* highlighted() const;
    /// The height that shows the rows that are left, up to so many.
    int shownRows() const;
    /// The search left no type of the list's last category.
    bool isLastCategoryHidden() const;
    int heightForRows(int mostRows) const;

private:
    void addRow(const QString& text, const TypeRecord* type, Side side);
    void highlightRow(int row);

    /// For each row; null for a category.
    std::vector<const TypeRecord*> types_;
};

} // namespace pekova
