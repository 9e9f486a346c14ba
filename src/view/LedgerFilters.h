#pragma once

#include "view/FilterCriteria.h"
#include "view/Grouping.h"

#include <QObject>

namespace pekova {

/// The filters and sub-totals of one session: which are on, and what they remember. A filter goes off when its column
/// is hidden. Whoever changes them finishes the session's editing first.
class LedgerFilters : public QObject {
public:
    explicit LedgerFilters(LedgerSession& session);

    const LedgerSession& session() const { return session_; }
    /// A change takes effect when a filter is next switched.
    FilterCriteria& criteria() { return criteria_; }
    const FilterCriteria& criteria() const { return criteria_; }

    bool isOn(Filter filter) const { return on_.contains(filter); }
    bool isAnyFilterOn() const { return !on_.empty(); }
    /// When the ledger has no budget, constant or imported line to filter by, it says so and stays off.
    void switchOn(Filter filter);
    void switchOff(Filter filter);
    /// False when the filter is off and has nothing to go on with: its criteria must be asked for.
    bool toggle(Filter filter);
    void filterByCell(const Line& line, LedgerColumn column);
    /// For a caller that is about to give the session a view without filters.
    void forgetSwitches() { on_.clear(); }
    /// After their lists were edited, the numbers may stand for other kinds and types.
    void forgetKindsAndTypes();

    /// Sub-totals and the balance modes are offered only then.
    bool showsFilteredLines() const;
    bool isSubTotalsMode() const;
    /// As last chosen.
    const Grouping& grouping() const { return grouping_; }
    void showSubTotals(const Grouping& grouping);
    void hideSubTotals();

private:
    bool hasCriteria(Filter filter) const;
    void switchOff(const std::set<Filter>& filters);
    void dropHiddenColumns();
    void apply();

    LedgerSession& session_;
    FilterCriteria criteria_;
    std::set<Filter> on_;
    Grouping grouping_;
    ColumnLayout columns_;
};

} // namespace pekova
