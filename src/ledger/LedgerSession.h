#pragma once

#include "core/DataFile.h"
#include "core/Services.h"
#include "ledger/ColoringRules.h"
#include "ledger/LastEntries.h"
#include "ledger/Ledger.h"
#include "ledger/LedgerPolicy.h"
#include "ledger/LedgerRows.h"
#include "ledger/LinkMarks.h"

#include <QObject>

#include <set>

namespace pekova {

class FieldChange;
class LineWriter;

struct Cell {
    int row = 0;
    LedgerColumn column = LedgerColumn::Kind;

    bool operator==(const Cell&) const = default;
};

/// Declined: the user said no to a question. Refused: the value was wrong or could not be stored, and the user was
/// told.
enum class EditResult { Unchanged, Stored, Declined, Refused };

/// Whether a type's name is shown after its category's, as the user last chose for the ledger.
bool isCategPrefixOn(const Settings& settings);

/// Everything that one window knows about its lines: the rows, the cursor, the marks and the line being typed. Its
/// commands speak to the user themselves and do not throw. Those that give a bool first finish what is being typed,
/// and give false when that still needs the user.
class LedgerSession : public QObject {
    Q_OBJECT

public:
    /// Reads the window's lines again; may throw.
    using Reader = std::function<Ledger()>;

    /// Starts without lines: call show() or reload().
    LedgerSession(Services services, DataFile& file, LedgerPolicy policy, Reader reader, QObject* parent = nullptr);

    Services services() const { return services_; }
    DataFile& file() const { return file_; }
    const LedgerPolicy& policy() const { return policy_; }
    void setPolicy(LedgerPolicy policy);
    bool isWritable() const;
    /// Whether the user may read the lines again.
    bool mayRefresh() const { return isWritable() || policy_.readsAnotherWindowsFile; }

    // Reading.

    /// What was read along with the lines; the lines themselves are in rows().
    const Ledger& ledger() const { return ledger_; }
    const Classification& classification() const { return ledger_.classification; }
    const LedgerRows& rows() const { return rows_; }
    /// Takes freshly read lines, keeps the view and the current line, and drops the marks and a pending line. The
    /// cursor goes to the line that was typed into a grid last, if the reading found one, and else, the first time, to
    /// the reset line.
    void show(Ledger ledger);
    /// Reads and shows, without finishing what is being typed.
    void reload();
    /// Reads the kinds and types again, which another program may have changed meanwhile; the lines stay as they are.
    void reloadClassification();
    bool refresh();
    /// As refresh, but keeps the lines in memory where nothing has changed the file since they were read: they are
    /// what a new reading would give.
    bool refreshIfChanged();
    /// Runs a change of the file as one transaction and reads again. False too when it threw, which the user was told.
    bool change(const std::function<void()>& operation);

    // The view.

    bool setView(LedgerView view);
    /// Also removes the sub-totals.
    bool sortLines(SortOrder order);
    /// A column of amounts that the lines were sorted by since they were read shows them without separators, as that
    /// sort read them, also once they are sorted otherwise.
    bool showsAmountsBare(LedgerColumn column) const { return bareAmountColumns_.contains(column); }
    /// An amount that is about to be calculated shows with its separators again, until the next sort or reading.
    void showFormatted(Cell cell);
    bool showsFormatted(const Line& line, LedgerColumn column) const
    {
        return formattedAmounts_.contains({line.ref, column});
    }
    void setBalanceMode(BalanceMode mode);
    /// Sorts by the column and shows equal neighbours in red until the rows are next arranged.
    bool showDuplicates(LedgerColumn column);
    std::optional<LedgerColumn> duplicatesColumn() const { return duplicatesColumn_; }
    /// The whole ledger in date order: only then is the reset line drawn, and may be set.
    bool isNaturalView() const;
    /// The first row under the reset line; empty outside the natural view.
    std::optional<int> firstRowBelowReset() const;
    /// On or before the reset date.
    bool isHistory(OptionalDate date) const;

    const ColumnLayout& columns() const { return columns_; }
    void setColumns(const ColumnLayout& columns);
    /// By the user's choice and the window's role.
    bool isColumnShown(LedgerColumn column) const;
    bool useCategPrefix() const { return useCategPrefix_; }
    void setUseCategPrefix(bool isOn);
    const ColoringRules& coloringRules() const { return coloringRules_; }
    void setColoringRules(const ColoringRules& rules);

    // The cursor and the marks.

    Cell cursor() const { return cursor_; }
    /// Null on a row of totals and in an empty grid.
    const Line* currentLine() const { return rows_.lineAt(cursor_.row); }
    /// Leaves the cell, stores a pending line when its time has come, and goes to the nearest line. False when a
    /// refusal kept the cursor or sent it to the cell at fault.
    bool moveTo(Cell target);
    /// Leaves the cell and puts the cursor on a cell without entering it: the row last entered keeps the line number,
    /// the arrows and the question about a missing date, and a pending line waits. False when the cell was refused.
    bool pointAt(Cell target);
    /// The row of the cell last entered: the cursor's, unless it was put on a cell without entering it.
    int enteredRow() const { return enteredApart_.value_or(cursor_.row); }
    /// Drops the marks and goes to the kind of the reset line.
    bool goToResetLine();

    /// Marks the unmarked rows and unmarks the marked ones. A line being typed is then stored, or asked about, once
    /// the marking has reached another row or the line has a date; false when it still needs the user or was dropped.
    bool toggleMarks(int firstRow, int lastRow);
    void markAll();
    void unmarkAll();
    /// The marked lines, or else the current one; never a pending line.
    std::vector<Line> chosenLines() const;
    const LinkMarks& linkMarks() const { return linkMarks_; }
    void setLinkMarks(LinkMarks marks);

    // Editing.

    /// How an open editor hands in its text; false when that was refused.
    void setEditorCommit(std::function<bool()> commit) { commitEditor_ = std::move(commit); }
    /// Puts a text into the current cell without an editor; it is shown there and stored as the cell is left, unless
    /// a value given to the cell before then replaces it.
    void holdText(const QString& text);
    /// Puts the type's name into the current cell, and the type is stored as the cell is left.
    void holdType(int typeNum);
    /// Empties the current cell, as the Delete key does with nothing marked, whatever the line: leaving the cell then
    /// decides what is stored, as after any edit. A line matched with the bank keeps its cells, since only typing
    /// changes them.
    void emptyCell();
    /// The text held in the cell, if any.
    const QString* heldText(Cell cell) const { return held_ && cell == cursor_ ? &held_->text : nullptr; }
    /// Commits an open editor or a held text. False when its text was refused.
    bool leaveCell();
    /// Leaves the cell and stores a pending line. Call it before every command and before closing.
    bool finishEditing();

    /// The one gate. It tells the user why not, where there is something to tell.
    bool mayChange(Cell cell, EditWay way) const;
    /// The one write: checks the text, asks what must be asked, and stores the line with all that follows from it.
    EditResult setField(Cell cell, const QString& text);
    EditResult setType(int row, int typeNum);
    /// While it is on, a line in history is changed without a question.
    void setReplacingAll(bool isOn) { isReplacingAll_ = isOn; }
    bool isReplacingAll() const { return isReplacingAll_; }
    /// Stores changes that need no check, such as own colours, in one transaction. False when that failed.
    bool updateLines(const std::vector<int>& rows, const std::function<void(Line&)>& update);

    /// True when it went to the edited cell to put its value back.
    bool undo();
    void forgetUndo() { undo_.reset(); }
    LastEntries& lastEntries() { return lastEntries_; }

    /// Starts a new line under the current one. It is stored once it has a date and the cursor moves.
    void addLine();
    /// Its copy waits like any new line: it is stored once the cursor moves, and Escape drops it.
    void duplicateLine();
    std::optional<int> pendingRow() const { return pendingRow_; }
    /// A new line shows the colours of a new line until it is painted in colours of its own: by an edit after which
    /// its rules colour it, by a mark or a change of its own colours, or by a repaint of every row, as new rules, a
    /// reading and a new order make. Stored while the cursor is in one of its green cells, it keeps them as long.
    bool showsNewLineColours(int row) const;
    /// Their own colours changed: the rows show the colours of their lines from now on.
    void showInTheirColours(const std::vector<int>& rows);
    /// An amount was accepted, in any line, since the last new line was started. Until then the new line's kind may
    /// still take the other side of an amount that it was given, as by a duplicate.
    bool hasSetAnyAmountSinceLineStarted() const { return hasSetAnyAmount_; }
    /// False when no line was pending.
    bool cancelNewLine();

signals:
    /// Around every change of which rows there are.
    void aboutToRearrange();
    void rearranged();
    /// Texts, colours, sums or marks changed.
    void cellsChanged();
    void columnsChanged();
    void cursorMoved();
    void pendingLineChanged(bool isPending);
    /// The lines were read again.
    void loaded();
    /// A refresh read nothing, since what was being typed could not be stored yet.
    void keptUnread();
    /// The session changed the file.
    void stored();
    /// The last line was deleted, where the policy allows that.
    void emptied();
    /// Each line of the map was written again under the id of the one after it, as summaries are when their rows
    /// are grouped again.
    void linesReplaced(const std::map<LineRef, LineRef>& replaced);

private:
    struct Undo {
        LineRef line;
        /// Where the line stood among the lines; once a reading has put another line there, nothing is undone.
        std::optional<int> lineIndex;
        LedgerColumn column;
        QString text;
        /// An amount that moved the line to the other side changed more than its cell: undo puts all of that back.
        std::optional<Line> sidesBefore;
    };

    void rearrange(const std::function<void()>& change);
    void arrange(LedgerView view);
    void stepOffLinkedLine();
    void placeCursor(Cell cell);
    bool isHeldByMissingDate();
    /// Shown, when given, is what the cell shows while the value is judged.
    EditResult edit(Cell cell, const std::function<EditResult(FieldChange&)>& apply, const QString* shown = nullptr);
    bool store(const std::function<void(LineWriter&)>& write);
    bool mayAddLine();
    void startLine(Line line);
    /// The cursor returns to the cell given, its own by default, which decides whether the stored line stays green.
    bool storePendingLine(std::optional<Cell> returnsTo = {});
    /// After an edit that repaints the row: a new line keeps its colours only while its line has none of its own.
    void keepNewLookWhilePlain(int row);
    void setPendingRow(std::optional<int> row);

    Services services_;
    DataFile& file_;
    LedgerPolicy policy_;
    Reader reader_;
    /// The file's stamp as the lines were last read; empty when it is not known.
    std::optional<DataFile::ChangeStamp> readStamp_;
    Ledger ledger_;
    LedgerRows rows_;
    ColumnLayout columns_;
    ColoringRules coloringRules_;
    LinkMarks linkMarks_;
    LastEntries lastEntries_;
    Cell cursor_;
    int firstRowBelowReset_ = 0;
    std::optional<int> pendingRow_;
    std::optional<Undo> undo_;
    std::optional<LedgerColumn> duplicatesColumn_;
    std::set<LedgerColumn> bareAmountColumns_;
    std::set<std::pair<LineRef, LedgerColumn>> formattedAmounts_;
    std::function<bool()> commitEditor_;
    struct Held {
        QString text;
        std::optional<int> typeNum;
    };
    std::optional<Held> held_;
    bool useCategPrefix_;
    bool wasShown_ = false;
    bool isReading_ = false;
    bool isReplacingAll_ = false;
    bool isStoringPendingLine_ = false;
    bool hasSetAnyAmount_ = false;
    bool pendingLooksNew_ = false;
    /// Stored lines that still show the colours of a new line.
    std::set<LineRef> storedLooksNew_;
    /// The user was just sent back to a line's empty date: the next move is let through.
    bool isReturningToMissingDate_ = false;
    /// The user has moved the cursor since the lines were last read.
    bool hasEnteredSinceReading_ = false;
    /// The row last entered, while the cursor stands elsewhere on a cell that it did not enter.
    std::optional<int> enteredApart_;
};

} // namespace pekova
