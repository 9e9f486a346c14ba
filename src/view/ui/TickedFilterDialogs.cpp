// The filters whose criteria are ticked: kinds, types and weekdays.

#include "classification/Classification.h"
#include "classification/ui/ListColours.h"
#include "view/ui/FilterDialogs.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"
#include "widgets/TickList.h"

#include <QCheckBox>

namespace pekova {
namespace {

constexpr QSize listSize(270, 380);
/// The kinds' two lists share 500 pixels, the types' 350; either grows where its names need more.
constexpr int kindListWidth = 250;
constexpr int typeListWidth = 175;

TickItem sideGroup(Side side, bool isTicked)
{
    const bool isIncome = side == Side::Income;
    return {.id = isIncome ? u"chkIncomes"_s : u"chkExpenses"_s,
            .text = isIncome ? u"הכנסות"_s : u"הוצאות"_s,
            .ticked = isTicked,
            .isGroup = true,
            .background = sideColour(side)};
}

/// Shows a list for each side, and gives the ids of what was ticked in both.
std::optional<QSet<QString>> askTicks(Dialog& dialog, std::array<Side, 2> sides, int listWidth,
                                      const std::function<TickItem(Side)>& itemsOf)
{
    auto* row = new QHBoxLayout;
    dialog.body()->addLayout(row);
    std::vector<TickList*> lists;
    for (const Side side : sides) {
        auto* list = new TickList(side == Side::Income ? "tblIncomes" : "tblExpences", TickList::Groups::Independent);
        list->setItems({itemsOf(side)});
        list->setMinimumSize(std::max(listWidth, list->wholeLinesWidth()), listSize.height());
        row->addWidget(list);
        lists.push_back(list);
    }
    dialog.addOkCancel();
    if (!dialog.run())
        return {};
    return lists.front()->tickedIds() + lists.back()->tickedIds();
}

TickItem categoryGroup(const Classification& lists, const TypeCategory& category, const std::set<int>& ticked)
{
    TickItem group{.id = u"chkCateg%1"_s.arg(category.num),
                   .text = category.name,
                   .ticked = true,
                   .isGroup = true,
                   .background = categoryColour(category.side)};
    for (const TypeRecord& type : lists.types) {
        if (type.categoryNum == category.num) {
            group.children.push_back({.id = QString::number(type.num),
                                      .text = type.name,
                                      .ticked = ticked.contains(type.num),
                                      .background = entryColour(category.side)});
        }
    }
    return group;
}

} // namespace

std::optional<std::set<Kind>> askKindFilter(QWidget* parent, const Classification& lists, const std::set<Kind>& current)
{
    Dialog dialog(parent, u"frmFilterByKind"_s, u"סינון לפי סיווג"_s);
    const auto ids = askTicks(dialog, {Side::Income, Side::Expense}, kindListWidth, [&](Side side) {
        TickItem group = sideGroup(side, false);
        for (const KindRecord& kind : lists.kinds) {
            if (kind.id.side == side) {
                group.children.push_back({.id = kind.id.stored(),
                                          .text = u'(' + kind.id.shown() + u") "_s + kind.name,
                                          .ticked = current.contains(kind.id),
                                          .background = entryColour(side)});
            }
        }
        return group;
    });
    if (!ids)
        return {};
    std::set<Kind> kinds;
    for (const QString& id : *ids)
        kinds.insert(*Kind::parse(id));
    return kinds;
}

std::optional<std::set<int>> askTypeFilter(QWidget* parent, const Classification& lists, const std::set<int>& current)
{
    Dialog dialog(parent, u"frmFilterByType"_s, u"סינון לפי סוג"_s);
    const auto ids = askTicks(dialog, {Side::Expense, Side::Income}, typeListWidth, [&](Side side) {
        TickItem group = sideGroup(side, true);
        for (const TypeCategory& category : lists.categories) {
            if (category.side == side)
                group.children.push_back(categoryGroup(lists, category, current));
        }
        return group;
    });
    if (!ids)
        return {};
    std::set<int> types;
    for (const QString& id : *ids)
        types.insert(id.toInt());
    return types;
}

std::optional<Weekdays> askWeekdayFilter(QWidget* parent, Weekdays current)
{
    Dialog dialog(parent, u"frmFilterByWeekday"_s, u"סינון לפי ימי השבוע"_s);
    dialog.setMinimumWidth(listSize.width());
    auto* all = named<QCheckBox>(u"chkAll"_s, u"הכל"_s);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(theme::margin, 0, theme::margin, 0);
    dialog.body()->addWidget(all);
    dialog.body()->addLayout(column);
    dialog.addOkCancel();

    std::vector<QCheckBox*> days;
    const auto showTicks = [&] {
        all->setCheckState(current.all() ? Qt::Checked : current.any() ? Qt::PartiallyChecked : Qt::Unchecked);
        for (size_t day = 0; day < days.size(); ++day)
            days[day]->setChecked(current[day]);
    };
    for (const QChar letter : u"אבגדהוש"_s) {
        const size_t day = days.size();
        days.push_back(named<QCheckBox>(u"chkWeekday%1"_s.arg(day), letter));
        column->addWidget(days.back());
        QObject::connect(days.back(), &QCheckBox::clicked, &dialog, [&, day] {
            current.flip(day);
            showTicks();
        });
    }
    QObject::connect(all, &QCheckBox::clicked, &dialog, [&] {
        current.all() ? current.reset() : current.set();
        showTicks();
    });
    showTicks();
    // Days are ticked with the mouse; the keyboard starts on the way out, and goes from the first day to the last
    // backwards.
    auto* cancel = dialog.findChild<QPushButton*>(u"cmdCancel"_s);
    cancel->setFocus();
    std::vector<QWidget*> order{cancel, dialog.findChild<QPushButton*>(u"cmdOK"_s), days.front()};
    order.insert(order.end(), days.rbegin(), days.rend() - 1);
    order.push_back(all);
    dialog.keepTabOrder(order);
    return dialog.run() ? std::optional(current) : std::nullopt;
}

} // namespace pekova
