#pragma once

#include "reports/RowTree.h"

#include <QWidget>

class QStackedWidget;

namespace pekova {

class TaskpaneButton;
class TickList;

/// The choice between kinds and types, above the list in which the items of that breakdown are ticked.
class CheckTree : public QWidget {
    Q_OBJECT

public:
    /// WithCodes shows a kind as "(5+) name".
    enum class Labels { Names, WithCodes };

    explicit CheckTree(Labels labels, const QString& typesCaption = QStringLiteral("קטגוריות וסוגים"));

    /// Lists only the items of that side, under its own heading: the other side's heading is left out too.
    void keepSide(Side side) { onlySide_ = side; }

    /// A breakdown without items cannot be chosen.
    void setItems(Breakdown breakdown, const RowTree& tree, const Selection& selection);

    Breakdown breakdown() const;
    /// The ticked items, the ticked categories that have no items, whose rows then show zeros, and the hidden totals.
    Selection selection(Breakdown breakdown) const;

signals:
    void breakdownChanged();
    /// The id is that of the item or group that was clicked.
    void selectionChanged(const QString& clickedId);

private:
    Labels labels_;
    std::optional<Side> onlySide_;
    QStackedWidget* stack_;
    std::array<TaskpaneButton*, 2> buttons_{};
    std::array<TickList*, 2> lists_{};
    std::array<std::vector<RowTree::Category>, 2> emptyCategories_;
    std::array<std::vector<ReportItem>, 2> items_;
};

} // namespace pekova
