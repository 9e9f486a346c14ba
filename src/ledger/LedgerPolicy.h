#pragma once

#include "core/Dates.h"
#include "ledger/LedgerColumns.h"
#include "ledger/Line.h"

#include <functional>

namespace pekova {

/// How the user is trying to change a cell. What a line allows depends on it.
enum class EditWay {
    /// A typed character.
    Typing,
    /// F12, which opens the cell's editor on its text. It allows what typing does.
    EditKey,
    DoubleClick,
    /// A click in the type column.
    TypeClick,
    Paste,
    CopyAbove,
    /// Today's date, and a day forward or back.
    DateShortcut,
    /// The value last entered in the column.
    Repeat,
    Undo,
    /// Allows what typing does, and tells its refusals as a typed edit does.
    Replace
};

/// What sets one ledger window apart from another. The defaults are the main window's.
struct LedgerPolicy {
    /// On dates and amounts. BadLines lets typing through, and the calendar and the date keys; Frozen lets nothing
    /// through.
    enum class Lock { None, BadLines, Frozen };

    /// Where new lines go.
    LineTable table = LineTable::Ledger;
    /// A merged file: no types, plain stripes and no reset line.
    bool isMerged = false;
    /// A merged file whose lines know the file that they came from.
    bool isMergedFull = false;
    /// A read-only window of a file that another window writes, which may be read again to show what that one did.
    bool readsAnotherWindowsFile = false;
    /// A balance of a merged file is measured against the files' average credit, not their total.
    bool measuresByAverageCredit = false;
    /// In a merged view, the tip of every cell names only the file of its line, the kind's and the balance's too.
    bool tipsNameOnlyTheFile = false;
    bool showsBalances = true;
    /// Without balances, the balance column still takes its width, with no header: a pop-up's.
    bool keepsBalanceColumn = false;
    bool showsResetLine = true;
    /// Without a reset line, the red bar still stands under the last row: a report's pop-up in a process of its own.
    bool closesWithResetBar = false;
    /// Names the import or the constant transaction that the current line came from.
    bool showsOrigin = true;
    /// The total income and expense, always under the grid.
    bool showsTotals = false;
    /// Widths that the user drags are kept in the settings.
    bool savesColumns = true;
    int fontPixels = ColumnLayout::fontPixels;

    /// The link column is shown, headers do not sort, and the colouring rules rest.
    bool isReconciling = false;
    /// The lines that were subtracted from one budget line: the link column names them, and none is marked.
    bool isBudgetDetails = false;
    /// The rows behind a summary line: a date never reaches history, and a new date takes the row out of its summary.
    bool isSummaryDetails = false;
    /// Lines may stay without a date.
    bool listsBadLines = false;
    /// A line without a date sends the user back to it at every move away but the first after a reading; otherwise
    /// once, and the next move goes on.
    bool asksForDateEachTime = false;
    /// Out of an editor, a step goes to the next or the previous column whether it is shown or not. Forward, only the
    /// date looks for the reference date, else the confirmation, and past the expense, the type and the comment a step
    /// looks for the next shown of the type, the comment and the modification date, else the balance. Back, the comment
    /// looks for the type, else the expense, and the confirmation for the first shown of the dates, else the date.
    /// Otherwise every step passes over hidden columns.
    bool editorStepsByColumn = false;
    /// The previous and next arrows are disabled on the first and the last row; otherwise they stay as they are, and
    /// at either end do nothing.
    bool disablesArrowsAtEnds = false;
    /// The grid keys of a window of lines beside the ledger: Home and End keep to the row with Ctrl too, Ctrl+J is no
    /// key, Insert and Ctrl+N wait while a new line is being typed, as the add button does, and the Right arrow steps
    /// from the row's first column into the link column, hidden or not, where no line above takes it on.
    bool hasWindowKeys = false;
    Lock lock = Lock::None;
    /// A date on or before this one is refused.
    OptionalDate syncTargetDate;
    /// A change of a date or an amount in history brings a second, sterner question.
    bool warnsTwice = true;
    /// A double click opens the lines behind a summary or a budget line; otherwise it is refused like typing.
    bool opensDetails = true;
    /// A budget line's amount is refused only when typed into, or double clicked; pasted, copied from above, repeated
    /// or edited after F12 it is stored, and an amount on both of its sides turns it into a plain line after a
    /// question.
    bool refusesOnlyTypedBudgetAmounts = false;
    bool mayAdd = true;
    bool mayDelete = true;
    /// When there is one, the user is told this and nothing is added or deleted.
    QString addRefusal;
    QString deleteRefusal;
    /// Deleting every line is allowed, and the session then says `emptied`.
    bool mayBeEmptied = false;
    /// Where the list may be emptied, moving every line of it to the ignore list is allowed too.
    bool mayBeIgnoredWhole = true;
    /// A new date or a new line re-reads the ledger, so that the line moves to its place.
    bool reordersAtOnce = false;
    /// A calculator opened from an amount's editor and cancelled leaves the amount in the cell as it was typed;
    /// otherwise rounded to the cent, as the calculator started from it. Either is stored as the cell is left.
    bool cancelledCalculatorLeavesTypedAmount = false;
    /// F2 in the grid puts the column's last entry into the cell, to be stored as the cell is left, rather than at
    /// once.
    bool holdsRepeatedEntry = false;

    bool suggestsAnywhereInText = false;
    /// The text that an editor opens with is looked up too, not only what is typed into it.
    bool suggestsOnOpening = false;
    int suggestionRows = 10;
    /// The list of suggestions always opens below the cell, past the grid's bottom if need be, over a cell that the
    /// editor does not leave; elsewhere the editor rises where the grid has no room below.
    bool suggestsBelowTheCell = false;
    /// The box that tells whether a line takes part in matching imports reads from the right, as the window's other
    /// reports do; the main window's reads from the left.
    bool tellsImportMatchingFromTheRight = false;
    /// A move or copy says at once when the target file has no type categories, or no types in them.
    bool checksTargetTypes = false;

    /// Asked before the usual rules. An answer is final; it shows its own messages.
    std::function<std::optional<bool>(const Line&, LedgerColumn, EditWay)> mayChange;
    /// Asked when a stored line is about to change, after the usual questions; false declines the change.
    std::function<bool(const Line& before, const Line& after)> confirmChange;
    /// Runs inside the transaction that stores a changed line; before a new line, the id was 0.
    std::function<void(const Line& before, const Line& after)> afterStoring;
    /// Runs inside the transaction that deletes lines.
    std::function<void(const std::vector<Line>& deleted)> afterDeleting;
};

} // namespace pekova
