#pragma once

#include "platform/Literals.h"

#include <QSet>
#include <QTreeWidget>

namespace pekova {

/// A line of a tick list: an item, or a group with the lines below it.
struct TickItem {
    /// Unique in its list.
    QString id;
    QString text;
    bool ticked = false;
    std::vector<TickItem> children;
    /// A group even while it has no lines.
    bool isGroup = false;
    /// A group with lines that starts with its own tick; from the next click on it follows them again.
    bool keepsOwnTick = false;
    std::optional<QColor> background;
};

/// Items with tick boxes, in groups of any depth. A click on a line, or Space, ticks it and all that is below it.
class TickList : public QTreeWidget {
    Q_OBJECT

public:
    /// FollowItems: a group is ticked while any line below it is. Independent: its box changes only when clicked.
    enum class Groups { FollowItems, Independent };

    explicit TickList(const QString& name, Groups groups = Groups::FollowItems, QWidget* parent = nullptr);

    void setItems(const std::vector<TickItem>& items);
    /// The ids of the ticked items, without those of groups.
    QSet<QString> tickedIds() const;
    /// For items and groups alike.
    bool isTicked(const QString& id) const;
    /// As a click would, but without the signal.
    void setTicked(const QString& id, bool ticked);
    /// The line's own box alone, whatever lies below or above it.
    void setOwnTick(const QString& id, bool ticked);
    QModelIndex indexOf(const QString& id) const { return indexFromItem(lines_.value(id)); }
    /// What shows every line whole, with its box, its indentation and room for the scroll bar.
    int wholeLinesWidth() const;

signals:
    /// Once for each click, however many boxes it changed.
    void ticksChanged(const QString& clickedId);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    /// Groups never fold, so they need no arrows; a line's colour runs on under its indentation, so that a group and
    /// its lines share one edge.
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    void add(QTreeWidgetItem* parent, const TickItem& item);
    void follow(QTreeWidgetItem* group);
    void toggle(QTreeWidgetItem* line);

    Groups groups_;
    QHash<QString, QTreeWidgetItem*> lines_;
};

} // namespace pekova
