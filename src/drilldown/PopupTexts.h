#pragma once

#include "drilldown/PopupQuery.h"

namespace pekova {

class LedgerSession;
class Prompts;

QString popupTitle(const PopupQuery& query, const QString& filePath);
/// The strip above the grid, which says what is shown.
QString popupLabel(const PopupQuery& query, const QString& filePath, const LedgerSession& session);
/// What a pop-up asks of the user; empty where there is nothing to explain.
QString popupExplanation(const PopupQuery& query);

/// Tells the user that there are no lines.
void sayNoLines(Prompts& prompts);

} // namespace pekova
