#pragma once

#include "drilldown/PopupQuery.h"

namespace pekova {

class LedgerSession;
class Prompts;

QString popupTitle(const PopupQuery& query, const QString& filePath);
/// The strip above the grid, which says what is shown.
QString popupLabel(const PopupQuery& query, const QString& filePath, const LedgerSession& session);
/// What a pop-up asks of the user; empty where there is nothing to explain. A window that is a process of its own,
/// started by its command line, says it in the words of that role.
QString popupExplanation(const PopupQuery& query, bool isProcessWindow);

/// Tells the user that there are no lines.
void sayNoLines(Prompts& prompts);

} // namespace pekova
