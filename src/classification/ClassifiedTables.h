#pragma once

#include <array>

namespace pekova {

/// The tables whose rows carry a kind and a type: the ledger, its history and the details of its summary lines.
inline constexpr std::array classifiedTables{u"pekova", u"pekovaH", u"pekova_summary_details"};

} // namespace pekova
