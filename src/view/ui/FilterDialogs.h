#pragma once

#include "core/Services.h"
#include "view/FilterCriteria.h"
#include "view/Grouping.h"

class QWidget;

// Each dialog opens on the criteria given, and gives the new ones; nothing when it was cancelled.

namespace pekova {

struct Classification;

std::optional<SumCriteria> askSumFilter(QWidget* parent, Services services, const SumCriteria& current);
std::optional<ConfirmCriteria> askConfirmFilter(QWidget* parent, Services services, const ConfirmCriteria& current);
std::optional<Terms> askDetailsFilter(QWidget* parent, Prompts& prompts, const Terms& current);
std::optional<Terms> askCommentFilter(QWidget* parent, Prompts& prompts, const Terms& current);

std::optional<std::set<Kind>> askKindFilter(QWidget* parent, const Classification& lists,
                                            const std::set<Kind>& current);
std::optional<std::set<int>> askTypeFilter(QWidget* parent, const Classification& lists, const std::set<int>& current);
std::optional<Weekdays> askWeekdayFilter(QWidget* parent, Weekdays current);

std::optional<Grouping> askGrouping(QWidget* parent, const LedgerSession& session, const Grouping& current);

} // namespace pekova
