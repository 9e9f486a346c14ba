#pragma once

namespace pekova {

class DataFile;
class LedgerSession;
struct Line;

/// Lists an imported line among the rows that every import skips.
void addToIgnoreAlways(DataFile& file, const Line& line);

/// Takes those of the marked lines and the current one that a later import would bring back out of the ledger, and
/// lists them among the rows that every import skips. It speaks to the user itself and does not throw.
void moveToIgnoreAlways(LedgerSession& session);

} // namespace pekova
