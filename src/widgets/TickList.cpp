#include "widgets/TickList.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace pekova {
namespace {

constexpr int idRole = Qt::UserRole;
constexpr int isGroupRole = Qt::UserRole + 1;
constexpr int lineHeight = 25;

bool isOn(const QTreeWidgetItem* line)
{
    return line->checkState(0) == Qt::Checked;
}

/// A group whose own box is clear may still have ticked lines below it.
bool isOnBelow(const QTreeWidgetItem* group)
{
    for (int index = 0; index < group->childCount(); ++index) {
        if (isOn(group->child(index)) || isOnBelow(group->child(index)))
            return true;
    }
    return false;
}

void setWithAllBelow(QTreeWidgetItem* line, bool ticked)
{
    line->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    for (int index = 0; index < line->childCount(); ++index)
        setWithAllBelow(line->child(index), ticked);
}

} // namespace

TickList::TickList(const QString& name, Groups groups, QWidget* parent) : QTreeWidget(parent), groups_(groups)
{
    setObjectName(name);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setIndentation(16);
    connect(this, &QTreeWidget::itemClicked, this, &TickList::toggle);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &TickList::toggle);
}

void TickList::setItems(const std::vector<TickItem>& items)
{
    clear();
    lines_.clear();
    for (const TickItem& item : items)
        add(invisibleRootItem(), item);
    expandAll();
}

void TickList::add(QTreeWidgetItem* parent, const TickItem& item)
{
    const bool isGroup = item.isGroup || !item.children.empty();
    auto* line = new QTreeWidgetItem(parent, {item.text});
    lines_[item.id] = line;
    // The whole line is the target of a click, so the box must not toggle by itself as well.
    line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    line->setData(0, idRole, item.id);
    line->setData(0, isGroupRole, isGroup);
    line->setCheckState(0, item.ticked ? Qt::Checked : Qt::Unchecked);
    line->setToolTip(0, item.text.toHtmlEscaped().prepend("<p>"));
    line->setSizeHint(0, {0, lineHeight});
    if (item.background)
        line->setBackground(0, *item.background);
    if (isGroup) {
        QFont bold = font();
        bold.setBold(true);
        line->setFont(0, bold);
    }
    for (const TickItem& child : item.children)
        add(line, child);
    if (item.keepsOwnTick)
        line->setCheckState(0, item.ticked ? Qt::Checked : Qt::Unchecked);
    else
        follow(line);
}

void TickList::follow(QTreeWidgetItem* group)
{
    if (groups_ == Groups::Independent || group->childCount() == 0)
        return;
    group->setCheckState(0, isOnBelow(group) ? Qt::Checked : Qt::Unchecked);
}

QSet<QString> TickList::tickedIds() const
{
    QSet<QString> ids;
    for (const auto& [id, line] : lines_.asKeyValueRange())
        if (isOn(line) && !line->data(0, isGroupRole).toBool())
            ids << id;
    return ids;
}

int TickList::wholeLinesWidth() const
{
    return sizeHintForColumn(0) + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

bool TickList::isTicked(const QString& id) const
{
    return lines_.contains(id) && isOn(lines_[id]);
}

void TickList::setTicked(const QString& id, bool ticked)
{
    QTreeWidgetItem* line = lines_.value(id);
    if (!line)
        return;
    setWithAllBelow(line, ticked);
    for (QTreeWidgetItem* group = line->parent(); group; group = group->parent())
        follow(group);
}

void TickList::setOwnTick(const QString& id, bool ticked)
{
    if (QTreeWidgetItem* line = lines_.value(id))
        line->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void TickList::toggle(QTreeWidgetItem* line)
{
    const QString id = line->data(0, idRole).toString();
    setTicked(id, !isOn(line));
    emit ticksChanged(id);
}

void TickList::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    if (const QVariant background = index.data(Qt::BackgroundRole); background.canConvert<QBrush>())
        painter->fillRect(rect, background.value<QBrush>());
}

void TickList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && currentItem())
        toggle(currentItem());
    else
        QTreeWidget::keyPressEvent(event);
}

} // namespace pekova
