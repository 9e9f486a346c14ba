#include "reports/ui/CheckTree.h"

#include "widgets/Buttons.h"
#include "widgets/Theme.h"
#include "widgets/TickList.h"

#include <QtWidgets>

namespace pekova {
namespace {

/// The shades of a side, as its rows have them on the page: the side itself, a category of it, and an item.
struct SideShades {
    QColor side;
    QColor category;
    QColor item;
};

SideShades shadesOf(Side side)
{
    if (side == Side::Expense)
        return {QColor(255, 0, 0), QColor(255, 161, 161), QColor(255, 206, 206)};
    return {QColor(0, 255, 0), QColor(160, 255, 160), QColor(208, 255, 208)};
}

QString sideId(Side side)
{
    return side == Side::Expense ? u"chkExpenses"_s : u"chkIncomes"_s;
}

/// A side whose total is hidden has its box clear, though some of its items are ticked.
TickItem sideGroup(Side side, const Selection& selection)
{
    const bool isHidden = selection.contains(hiddenTotal(side));
    return {.id = sideId(side),
            .text = side == Side::Expense ? u"הוצאות"_s : u"הכנסות"_s,
            .isGroup = true,
            .keepsOwnTick = isHidden,
            .background = shadesOf(side).side};
}

/// The group of that id, which is added after the others when there is none.
TickItem& groupIn(std::vector<TickItem>& groups, const TickItem& wanted)
{
    const auto found = std::ranges::find(groups, wanted.id, &TickItem::id);
    return found != groups.end() ? *found : groups.emplace_back(wanted);
}

QString categoryId(int num)
{
    return u"ctg%1"_s.arg(num);
}

/// A category without items keeps the tick it was given; one with items follows them, unless its total is hidden.
TickItem categoryGroup(int num, const QString& name, Side side, const Selection& selection)
{
    const bool isHidden = selection.contains(hiddenTotal(num));
    return {.id = categoryId(num),
            .text = name,
            .ticked = selection.contains(categoryId(num)),
            .isGroup = true,
            .keepsOwnTick = isHidden,
            .background = shadesOf(side).category};
}

} // namespace

CheckTree::CheckTree(Labels labels, const QString& typesCaption) : labels_(labels), stack_(new QStackedWidget)
{
    auto* choice = new QHBoxLayout;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, theme::spacing, 0, 0);
    column->setSpacing(3);
    column->addLayout(choice);
    column->addWidget(stack_, 1);
    for (const Breakdown breakdown : breakdowns) {
        const int index = int(breakdown);
        const bool isKinds = breakdown == Breakdown::Kinds;
        auto* button = new TaskpaneButton(u"optKindsOrTypes%1"_s.arg(index), isKinds ? u"סיווגים"_s : typesCaption, {},
                                          TaskpaneButton::Variant::Black);
        auto* list = new TickList(u"wbList%1"_s.arg(index));
        buttons_[index] = button;
        lists_[index] = list;
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setChecked(isKinds);
        button->setEnabled(isKinds);
        choice->addWidget(button);
        stack_->addWidget(list);
        connect(list, &TickList::ticksChanged, this, [this, list, index](const QString& clickedId) {
            // After a click on an item its side is ticked while any item of the side is: a ticked category without
            // items does not keep it ticked, as it does after a click on a category.
            const std::vector<ReportItem>& items = items_[size_t(index)];
            const auto clicked = std::ranges::find(items, clickedId, &ReportItem::id);
            if (clicked != items.end()) {
                list->setOwnTick(sideId(clicked->side), std::ranges::any_of(items, [&](const ReportItem& item) {
                                     return item.side == clicked->side && list->isTicked(item.id);
                                 }));
            }
            emit selectionChanged(clickedId);
        });
        connect(button, &QPushButton::clicked, this, [this, list] {
            // The breakdown on show stays as it is, and so does the page.
            if (stack_->currentWidget() == list)
                return;
            stack_->setCurrentWidget(list);
            emit breakdownChanged();
        });
    }
}

void CheckTree::setItems(Breakdown breakdown, const RowTree& tree, const Selection& selection)
{
    // Types can be chosen where the lists have categories.
    const bool isChosen = breakdown == Breakdown::Kinds || !tree.categories.empty();
    std::vector<TickItem> sides;
    // The expenses head the list even without a line of their own; the incomes come with their first.
    if (isChosen && onlySide_.value_or(Side::Expense) == Side::Expense)
        sides.push_back(sideGroup(Side::Expense, selection));
    // A category has its line also when it has no types.
    std::vector<RowTree::Category>& empty = emptyCategories_[size_t(breakdown)];
    empty.clear();
    for (const RowTree::Category& category : tree.categories) {
        groupIn(groupIn(sides, sideGroup(category.side, selection)).children,
                categoryGroup(category.num, category.name, category.side, selection));
        if (std::ranges::none_of(tree.items, [&](const ReportItem& item) { return item.categoryNum == category.num; }))
            empty.push_back(category);
    }
    for (const ReportItem& item : tree.items) {
        const SideShades shades = shadesOf(item.side);
        TickItem* group = &groupIn(sides, sideGroup(item.side, selection));
        if (item.categoryNum)
            group =
                &groupIn(group->children, categoryGroup(*item.categoryNum, item.categoryName, item.side, selection));
        const bool showsCode = item.kind && labels_ == Labels::WithCodes;
        group->children.push_back({.id = item.id,
                                   .text = showsCode ? u"(%1) %2"_s.arg(item.kind->shown(), item.name) : item.name,
                                   .ticked = selection.contains(item.id),
                                   .background = shades.item});
    }
    lists_[size_t(breakdown)]->setItems(sides);
    items_[size_t(breakdown)] = tree.items;
    if (breakdown == Breakdown::Kinds)
        return;
    buttons_[size_t(breakdown)]->setEnabled(isChosen);
    if (!isChosen) {
        buttons_[size_t(Breakdown::Kinds)]->setChecked(true);
        stack_->setCurrentWidget(lists_[size_t(Breakdown::Kinds)]);
    }
}

Breakdown CheckTree::breakdown() const
{
    return buttons_[size_t(Breakdown::Types)]->isChecked() ? Breakdown::Types : Breakdown::Kinds;
}

Selection CheckTree::selection(Breakdown breakdown) const
{
    const TickList& list = *lists_[size_t(breakdown)];
    Selection selection = list.tickedIds();
    // A ticked category without items shows its zeros, but its side's total only while the side's box is ticked.
    for (const RowTree::Category& category : emptyCategories_[size_t(breakdown)]) {
        if (!list.isTicked(categoryId(category.num)))
            continue;
        selection << categoryId(category.num);
        if (!list.isTicked(sideId(category.side)))
            selection << hiddenTotal(category.side);
    }
    for (const ReportItem& item : items_[size_t(breakdown)]) {
        if (!list.isTicked(item.id))
            continue;
        if (!list.isTicked(sideId(item.side)))
            selection << hiddenTotal(item.side);
        if (item.categoryNum && !list.isTicked(categoryId(*item.categoryNum)))
            selection << hiddenTotal(*item.categoryNum);
    }
    return selection;
}

} // namespace pekova
