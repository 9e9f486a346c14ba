#pragma once

#include "ledger/LedgerColumns.h"
#include "ledger/Line.h"

#include <functional>
#include <map>
#include <span>

namespace pekova {

/// An income and an expense total, free of binary drift.
class Sums {
public:
    void add(double income, double expense);
    double income() const;
    double expense() const;

private:
    qint64 incomeAgorot_ = 0;
    qint64 expenseAgorot_ = 0;
};

struct SortOrder {
    LedgerColumn column = LedgerColumn::Date;
    bool isAscending = true;

    bool operator==(const SortOrder&) const = default;
};

/// Where the running balance of a filtered ledger starts.
enum class BalanceMode { FromZero, FromPreviousDay, WholeLedger };

/// A row of sums after every run of shown lines that share a label, and one for all of them.
struct SubTotals {
    std::function<QString(const Line&)> groupLabel;
    bool hidesLines = false;
};

/// Which lines a window shows, and how.
struct LedgerView {
    /// Empty when no filter is on.
    std::function<bool(const Line&)> filter;
    SortOrder sort;
    std::optional<SubTotals> subTotals;
    BalanceMode balanceMode = BalanceMode::FromZero;
    /// During a reconciliation. It changes no balance.
    bool hidesLinkedLines = false;
};

struct TotalRow {
    int row = 0;
    QString text;
    Sums sums;
    bool isGrandTotal = false;
};

/// The loaded lines in the ledger's order, and the rows that show them. Rows and indexes count from 0; a row that does
/// not exist holds neither a line nor a total.
class LedgerRows {
public:
    /// Puts indexes of lines in the order of a sort.
    using Sorter = std::function<void(std::vector<int>& indexes, SortOrder order)>;

    /// Drops the marks. The rows are not valid until the next arrange().
    void setLines(std::vector<Line> lines);
    void arrange(LedgerView view, const Sorter& sort, const std::function<bool(const Line&)>& isLinked);
    /// A line keeps its row, whatever changed in it.
    void replace(int index, Line line);
    /// The same for those of the lines that are loaded, found by their ids.
    void replace(const std::map<LineRef, Line>& lines);
    /// Adds a line under a line's row; under row -1 when there are no rows.
    void insertBelow(int row, Line line);
    void remove(int row);
    void setBalanceMode(BalanceMode mode);

    const std::vector<Line>& lines() const { return lines_; }
    const LedgerView& view() const { return view_; }
    bool isFiltered() const { return bool(view_.filter); }

    int count() const { return static_cast<int>(rows_.size()); }
    /// The lines that pass the filter.
    int shownLineCount() const { return shownLineCount_; }
    const Line* lineAt(int row) const;
    const TotalRow* totalAt(int row) const;
    std::optional<int> indexAt(int row) const;
    std::optional<int> indexOf(LineRef line) const;
    std::optional<int> rowOf(LineRef line) const;
    /// The first row with a line, from this one on in the direction of the step.
    std::optional<int> lineRowFrom(int row, int step) const;
    /// The row itself, or the next one with a line, or the last before it; 0 when there is none.
    int nearestLineRow(int row) const;
    /// Counts from 1, without the rows of totals.
    int lineNumber(int row) const;
    int rowOfLineNumber(int number) const;
    /// The first line of that date, or else the last before it; when that is hidden, the nearest shown one.
    std::optional<int> rowNearDate(QDate date) const;
    /// The first row dated after the date, or count().
    int firstRowAfter(QDate date) const;

    /// Balances run in the ledger's order, whatever the order of the rows.
    double balanceAt(int row) const;
    /// The same by a line's index, whether it is shown or not.
    double balanceOfLine(int index) const;
    /// Of all lines, shown or not.
    Sums totals() const { return totals_; }
    Sums shownTotals() const { return shownTotals_; }

    bool isMarked(int row) const;
    void setMarked(int row, bool isMarked);
    void clearMarks();
    int markedCount() const { return markedCount_; }
    std::vector<int> markedRows() const;
    /// A line with an income counts only that.
    Sums markedSums() const;

private:
    static constexpr int none = -1;

    /// Kept apart from the lines, so that a pass over the balances stays within the processor's cache.
    struct LineState {
        qint64 netAgorot = 0;
        qint64 balanceAgorot = 0;
        int row = none;
        bool passesFilter = true;
        bool isMarked = false;
    };

    void addSubTotals(std::span<const int> indexes);
    void numberRows();
    void countIn(int index, int sign);
    void exchange(int index, Line line);
    void addToSubTotals(int index, int sign);
    void recalculate();

    std::vector<Line> lines_;
    std::vector<LineState> states_;
    LedgerView view_;
    /// The index of each row's line; `none` for a total.
    std::vector<int> rows_;
    std::vector<TotalRow> totalRows_;
    Sums totals_;
    Sums shownTotals_;
    int shownLineCount_ = 0;
    int markedCount_ = 0;
};

} // namespace pekova
