#pragma once

#include "banksync/OpeningCheck.h"
#include "core/Dates.h"
#include "core/Services.h"

class QWidget;

namespace pekova {

// The small questions of a reconciliation. Those that give an optional give nothing when the user cancels.

/// Gives nothing when it is closed without OK.
std::optional<Repair> askRepair(QWidget* parent, const std::vector<Repair>& possible);
/// After the reset date and before today.
OptionalDate askTargetDate(QWidget* parent, Services services, QDate current, QDate resetDate, QDate startDay);
std::optional<int> askMaxDayDiff(QWidget* parent, Prompts& prompts, int current);
/// By how many months the dates of a demonstration file are to move.
std::optional<int> askMonthsToMove(QWidget* parent, Prompts& prompts);

} // namespace pekova
