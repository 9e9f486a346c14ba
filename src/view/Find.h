#pragma once

#include "core/Prompts.h"
#include "view/SearchedGrid.h"

namespace pekova {

enum class Direction { Forward = 1, Backward = -1 };

struct FindQuery {
    /// In the type column, the type's name.
    QString text;
    /// This one, where equal numbers and equal dates match too; else the text of every shown column.
    std::optional<SearchedColumn> column;
    std::optional<int> typeNum;
    /// Only for a search of one column.
    bool isOnlyBelowReset = false;
    /// Of a date sought by its day and month alone; none when 0.
    int year = 0;
};

/// Cancelled: the user would not go on from the other end.
enum class FindResult { Found, NotFound, Cancelled };

/// Takes the cursor to the first match after a place, or tells the user that there is none. At the end of the grid it
/// asks whether to go on.
FindResult findNext(SearchedGrid& grid, Prompts& prompts, const FindQuery& query, GridPlace after, Direction direction);
/// Takes the cursor to the next match after its row, over the end of the grid and without a word.
void goToNextMatch(SearchedGrid& grid, const FindQuery& query);

/// A cell of one grid of a reconciliation, to be found in the other.
struct MatchQuery {
    QString text;
    LedgerColumn column = LedgerColumn::Confirm;
    /// How many of a reference's last characters are compared.
    int confirmDigits = 0;
};

/// Takes the cursor to the first match after a row that is below the reset line and not linked yet. It never starts
/// over; when it finds nothing it says so and gives false.
bool findMatch(SearchedGrid& grid, Prompts& prompts, const MatchQuery& query, int afterRow, Direction direction);

} // namespace pekova
