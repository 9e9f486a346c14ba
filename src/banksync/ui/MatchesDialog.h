#pragma once

#include <QString>

class QWidget;

namespace pekova {

class LedgerSession;
class MatchProposals;

/// The proposals as a page. Each has the buttons "accept N" and "reject N", counted from 0.
QString matchPage(const LedgerSession& session, const MatchProposals& proposals, bool showsDecided);

/// Searches, and lets the user decide on what was found. True when the accepted proposals are to be applied.
bool reviewMatches(QWidget* parent, const LedgerSession& session, MatchProposals& proposals);

} // namespace pekova
