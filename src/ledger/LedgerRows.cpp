#include "ledger/LedgerRows.h"

#include "core/Amounts.h"

namespace pekova {

namespace {

QString totalText(const QString& label)
{
    return label.trimmed().isEmpty() ? u"סה\"כ: "_s : u"סה\"כ ל: "_s + label;
}

} // namespace

void Sums::add(double income, double expense)
{
    incomeAgorot_ += toAgorot(income);
    expenseAgorot_ += toAgorot(expense);
}

double Sums::income() const
{
    return fromAgorot(incomeAgorot_);
}

double Sums::expense() const
{
    return fromAgorot(expenseAgorot_);
}

void LedgerRows::setLines(std::vector<Line> lines)
{
    lines_ = std::move(lines);
    states_.assign(lines_.size(), {});
    rows_.clear();
    totalRows_.clear();
    markedCount_ = 0;
}

void LedgerRows::arrange(LedgerView view, const Sorter& sort, const std::function<bool(const Line&)>& isLinked)
{
    view_ = std::move(view);
    clearMarks();
    totals_ = shownTotals_ = {};
    shownLineCount_ = 0;
    std::vector<int> shown;
    shown.reserve(lines_.size());
    for (int index = 0; index < std::ssize(lines_); ++index) {
        const Line& line = lines_[index];
        states_[index].passesFilter = !view_.filter || view_.filter(line);
        countIn(index, 1);
        if (states_[index].passesFilter && !(view_.hidesLinkedLines && isLinked(line)))
            shown.push_back(index);
    }
    if (view_.sort != SortOrder{})
        sort(shown, view_.sort);

    totalRows_.clear();
    if (view_.subTotals && !shown.empty())
        addSubTotals(shown);
    else
        rows_ = std::move(shown);
    numberRows();
    recalculate();
}

void LedgerRows::addSubTotals(std::span<const int> indexes)
{
    rows_.clear();
    TotalRow group;
    QString label = view_.subTotals->groupLabel(lines_[indexes.front()]);
    const auto closeGroup = [&] {
        group.text = totalText(label);
        totalRows_.push_back(std::exchange(group, {}));
        rows_.push_back(none);
    };
    for (const int index : indexes) {
        const Line& line = lines_[index];
        if (QString next = view_.subTotals->groupLabel(line); next != label) {
            closeGroup();
            label = std::move(next);
        }
        group.sums.add(line.in, line.out);
        if (!view_.subTotals->hidesLines)
            rows_.push_back(index);
    }
    closeGroup();
    totalRows_.push_back({.text = totalText({}), .sums = shownTotals_, .isGrandTotal = true});
    rows_.push_back(none);
}

void LedgerRows::numberRows()
{
    for (LineState& state : states_)
        state.row = none;
    auto total = totalRows_.begin();
    for (int row = 0; row < count(); ++row)
        (rows_[row] == none ? (total++)->row : states_[rows_[row]].row) = row;
}

/// Adds a line to every sum that covers it, or with a sign of -1 takes it out.
void LedgerRows::countIn(int index, int sign)
{
    const Line& line = lines_[index];
    LineState& state = states_[index];
    state.netAgorot = toAgorot(line.in) - toAgorot(line.out);
    totals_.add(sign * line.in, sign * line.out);
    if (!state.passesFilter)
        return;
    shownLineCount_ += sign;
    shownTotals_.add(sign * line.in, sign * line.out);
}

void LedgerRows::recalculate()
{
    qint64 sum = 0;
    const auto firstShown = std::ranges::find(states_, true, &LineState::passesFilter);
    if (view_.balanceMode == BalanceMode::FromPreviousDay && isFiltered() && firstShown != states_.end()) {
        const OptionalDate start = lines_[firstShown - states_.begin()].date;
        for (size_t index = 0; index < lines_.size(); ++index)
            sum += lines_[index].date < start ? states_[index].netAgorot : 0;
    }
    const bool countsHidden = view_.balanceMode == BalanceMode::WholeLedger;
    for (LineState& state : states_) {
        sum += state.passesFilter || countsHidden ? state.netAgorot : 0;
        state.balanceAgorot = sum;
    }
}

void LedgerRows::addToSubTotals(int index, int sign)
{
    const int row = states_[index].row;
    if (totalRows_.empty() || row == none)
        return;
    const Line& line = lines_[index];
    std::ranges::upper_bound(totalRows_, row, {}, &TotalRow::row)->sums.add(sign * line.in, sign * line.out);
    totalRows_.back().sums.add(sign * line.in, sign * line.out);
}

void LedgerRows::exchange(int index, Line line)
{
    countIn(index, -1);
    addToSubTotals(index, -1);
    lines_[index] = std::move(line);
    countIn(index, 1);
    addToSubTotals(index, 1);
}

void LedgerRows::replace(int index, Line line)
{
    exchange(index, std::move(line));
    recalculate();
}

void LedgerRows::replace(const std::map<LineRef, Line>& lines)
{
    size_t left = lines.size();
    for (int index = 0; left > 0 && index < std::ssize(lines_); ++index) {
        if (const auto found = lines.find(lines_[index].ref); found != lines.end()) {
            exchange(index, found->second);
            --left;
        }
    }
    recalculate();
}

void LedgerRows::insertBelow(int row, Line line)
{
    const int index = row < 0 ? static_cast<int>(lines_.size()) : rows_[row] + 1;
    lines_.insert(lines_.begin() + index, std::move(line));
    states_.insert(states_.begin() + index, LineState{});
    for (int& each : rows_)
        each += each >= index;
    rows_.insert(rows_.begin() + (row + 1), index);
    numberRows();
    countIn(index, 1);
    addToSubTotals(index, 1);
    recalculate();
}

void LedgerRows::remove(int row)
{
    const int index = rows_[row];
    setMarked(row, false);
    countIn(index, -1);
    addToSubTotals(index, -1);
    lines_.erase(lines_.begin() + index);
    states_.erase(states_.begin() + index);
    rows_.erase(rows_.begin() + row);
    for (int& each : rows_)
        each -= each > index;
    numberRows();
    recalculate();
}

void LedgerRows::setBalanceMode(BalanceMode mode)
{
    view_.balanceMode = mode;
    recalculate();
}

std::optional<int> LedgerRows::indexAt(int row) const
{
    if (row < 0 || row >= count() || rows_[row] == none)
        return {};
    return rows_[row];
}

const Line* LedgerRows::lineAt(int row) const
{
    const auto index = indexAt(row);
    return index ? &lines_[*index] : nullptr;
}

const TotalRow* LedgerRows::totalAt(int row) const
{
    const auto total = std::ranges::lower_bound(totalRows_, row, {}, &TotalRow::row);
    return total != totalRows_.end() && total->row == row ? &*total : nullptr;
}

std::optional<int> LedgerRows::indexOf(LineRef line) const
{
    const auto found = std::ranges::find(lines_, line, &Line::ref);
    if (found == lines_.end())
        return {};
    return static_cast<int>(found - lines_.begin());
}

std::optional<int> LedgerRows::rowOf(LineRef line) const
{
    const auto index = indexOf(line);
    if (!index || states_[*index].row == none)
        return {};
    return states_[*index].row;
}

std::optional<int> LedgerRows::lineRowFrom(int row, int step) const
{
    for (; row >= 0 && row < count(); row += step) {
        if (rows_[row] != none)
            return row;
    }
    return {};
}

int LedgerRows::nearestLineRow(int row) const
{
    row = std::max(0, std::min(row, count() - 1));
    if (const auto below = lineRowFrom(row, 1))
        return *below;
    return lineRowFrom(row, -1).value_or(0);
}

int LedgerRows::lineNumber(int row) const
{
    return row + 1 - int(std::ranges::upper_bound(totalRows_, row, {}, &TotalRow::row) - totalRows_.begin());
}

int LedgerRows::rowOfLineNumber(int number) const
{
    int row = number - 1;
    for (const TotalRow& total : totalRows_)
        row += total.row <= row;
    return std::min(row, count() - 1);
}

std::optional<int> LedgerRows::rowNearDate(QDate date) const
{
    const int size = static_cast<int>(lines_.size());
    const auto first = std::ranges::find_if(lines_, [&](const Line& line) { return line.date >= date; });
    const bool isExact = first != lines_.end() && first->date == date;
    const int start = std::max(0, int(first - lines_.begin()) - (isExact ? 0 : 1));
    for (int distance = 0; distance < size; ++distance) {
        for (const int index : {start + distance, start - distance}) {
            if (index >= 0 && index < size && states_[index].row != none)
                return states_[index].row;
        }
    }
    return {};
}

int LedgerRows::firstRowAfter(QDate date) const
{
    const auto isLater = [&](int index) { return index != none && lines_[index].date > date; };
    return static_cast<int>(std::ranges::find_if(rows_, isLater) - rows_.begin());
}

double LedgerRows::balanceAt(int row) const
{
    return balanceOfLine(rows_[row]);
}

double LedgerRows::balanceOfLine(int index) const
{
    return fromAgorot(states_[index].balanceAgorot);
}

bool LedgerRows::isMarked(int row) const
{
    const auto index = indexAt(row);
    return index && states_[*index].isMarked;
}

void LedgerRows::setMarked(int row, bool isMarked)
{
    if (const auto index = indexAt(row))
        markedCount_ += isMarked - std::exchange(states_[*index].isMarked, isMarked);
}

void LedgerRows::clearMarks()
{
    for (LineState& state : states_)
        state.isMarked = false;
    markedCount_ = 0;
}

std::vector<int> LedgerRows::markedRows() const
{
    std::vector<int> marked;
    for (int row = 0; std::ssize(marked) < markedCount_; ++row) {
        if (isMarked(row))
            marked.push_back(row);
    }
    return marked;
}

Sums LedgerRows::markedSums() const
{
    Sums sums;
    for (const int row : markedRows()) {
        const Line& line = *lineAt(row);
        sums.add(line.in, line.in == 0 ? line.out : 0);
    }
    return sums;
}

} // namespace pekova
