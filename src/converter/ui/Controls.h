#pragma once

#include "widgets/Fields.h"

#include <QStyledItemDelegate>

class QTableView;

namespace pekova {

/// Makes the table a read-only list in which one whole row is chosen.
void showAsRowList(QTableView& table);

/// The yellow of the row that the user chose last.
inline const QColor highlightColour(255, 255, 0);

/// The colour of the selection would hide a highlighted row's yellow, so such a row is drawn unselected; its current
/// cell keeps its frame.
class HighlightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace pekova
