#include "entry/ui/ConstantCommands.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Subjects.h"
#include "view/LedgerFilters.h"
#include "view/ui/DateRangeDialog.h"
#include "view/ui/FilterDialogs.h"

namespace pekova {
namespace {

struct Filtering {
    explicit Filtering(MainWindow& window) : filters(window.session()) {}

    LedgerFilters filters;
};

/// Lets the user set a filter's criteria; false when that was cancelled.
using Ask = std::function<bool()>;

template <typename Criterion, typename Answer>
bool take(Criterion& criterion, const std::optional<Answer>& answer)
{
    if (answer)
        criterion = *answer;
    return answer.has_value();
}

void addFilter(MainWindow& window, const QString& key, Filter filter, const Ask& ask = {})
{
    LedgerFilters& filters = filtersOf(window);
    const auto set = [&filters, filter, ask] {
        if (!ask || ask())
            filters.switchOn(filter);
    };
    const auto toggle = [&filters, filter, set] {
        if (!filters.toggle(filter))
            set();
    };
    window.commands().add("set" + key + "Filter", {set});
    window.commands().add("toggle" + key + "Filter",
                          {.action = toggle, .isChecked = [&filters, filter] { return filters.isOn(filter); }});
}

void addFilters(MainWindow& window)
{
    FilterCriteria& now = filtersOf(window).criteria();
    const Classification& lists = window.session().classification();
    Prompts& prompts = window.services().prompts;
    addFilter(window, "Kind", Filter::Kind,
              [&] { return take(now.kinds, askKindFilter(&window, lists, now.kinds.value_or(std::set<Kind>()))); });
    addFilter(window, "Type", Filter::Type, [&] { return take(now.types, askTypeFilter(&window, lists, now.types)); });
    addFilter(window, "Weekday", Filter::Weekday,
              [&] { return take(now.weekdays, askWeekdayFilter(&window, now.weekdays.value_or(Weekdays()))); });
    addFilter(window, "Confirm", Filter::Confirm,
              [&] { return take(now.confirm, askConfirmFilter(&window, window.services(), now.confirm)); });
    addFilter(window, "Details", Filter::Details,
              [&] { return take(now.details, askDetailsFilter(&window, prompts, now.details)); });
    addFilter(window, "Comment", Filter::Comment,
              [&] { return take(now.comment, askCommentFilter(&window, prompts, now.comment)); });
    addFilter(window, "Sum", Filter::Sum,
              [&] { return take(now.sum, askSumFilter(&window, window.services(), now.sum)); });
    addFilter(window, "Constant", Filter::Constant, [&] {
        return take(now.constants,
                    chooseConstantsToFilter(&window, window.session(), window.filePath(), now.constants));
    });
    addFilter(window, "Budget", Filter::Budget);
    addFilter(window, "Imported", Filter::Imported);
    for (const DateFilter& each : dateFilters) {
        addFilter(window, columnKey(each.column), each.filter, [&window, &now, each] {
            return take(now.dates[each.filter], askDateRange(&window, window.services(),
                                                             {.title = u"סינון לפי תאריך "_s + each.word,
                                                              .range = now.datesOf(each.filter),
                                                              .resetDate = window.session().ledger().resetDate}));
        });
    }
}

void addTotalsCommands(MainWindow& window)
{
    LedgerFilters& filters = filtersOf(window);
    LedgerSession& session = window.session();
    const auto toggleSubTotals = [&] {
        if (filters.isSubTotalsMode())
            filters.hideSubTotals();
        else if (const auto grouping = askGrouping(&window, session, filters.grouping()))
            filters.showSubTotals(*grouping);
    };
    window.commands().add("chkSubTotals",
                          {.action = toggleSubTotals, .isChecked = [&] { return filters.isSubTotalsMode(); }});

    QStringList ids{"chkSubTotals", "LBBalanceMode"};
    const auto addMode = [&](const QString& id, BalanceMode mode) {
        window.commands().add(id,
                              {.action = [&session, mode] { session.setBalanceMode(mode); },
                               .isChecked = [&session, mode] { return session.rows().view().balanceMode == mode; }});
        ids.push_back(id);
    };
    addMode("sections_zero", BalanceMode::FromZero);
    addMode("sections_day_before", BalanceMode::FromPreviousDay);
    addMode("sections_general_balance", BalanceMode::WholeLedger);
    window.commands().disableWhile(ids, [&] { return !filters.showsFilteredLines(); });
}

} // namespace

LedgerFilters& filtersOf(MainWindow& window)
{
    return window.state<Filtering>().filters;
}

void connectFilterCommands(MainWindow& window)
{
    LedgerFilters& filters = filtersOf(window);
    addFilters(window);
    addTotalsCommands(window);
    addFilterByChoiceCommand(window,
                             [&](const Line& line, LedgerColumn column) { filters.filterByCell(line, column); });
    QObject::connect(&window, &MainWindow::aboutToResetView, &filters, &LedgerFilters::forgetSwitches);
}

} // namespace pekova
