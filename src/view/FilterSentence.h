#pragma once

#include <QString>

namespace pekova {

class LedgerFilters;

/// Says in words which lines are shown.
QString filterSentence(const LedgerFilters& filters);

} // namespace pekova
