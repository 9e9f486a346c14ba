#include "ledger/LedgerSession.h"

#include "core/FileDefaults.h"
#include "ledger/LineSort.h"
#include "platform/Trace.h"

#include <QScopedValueRollback>

namespace pekova {

namespace {

const QString miscSection = u"misc"_s;
const QString categPrefixKey = u"useCategPrefix"_s;

} // namespace

bool isCategPrefixOn(const Settings& settings)
{
    return settings.flag(miscSection, categPrefixKey, false);
}

LedgerSession::LedgerSession(Services services, DataFile& file, LedgerPolicy policy, Reader reader, QObject* parent)
    : QObject(parent), services_(services), file_(file), policy_(std::move(policy)), reader_(std::move(reader)),
      useCategPrefix_(isCategPrefixOn(services.settings))
{
    columns_.load(services.settings);
}

void LedgerSession::setPolicy(LedgerPolicy policy)
{
    policy_ = std::move(policy);
    emit columnsChanged();
    emit cellsChanged();
}

bool LedgerSession::isWritable() const
{
    return file_.isWritable() && !policy_.isMerged && !policy_.isMergedFull;
}

void LedgerSession::show(Ledger ledger)
{
    const bool isMerged = policy_.isMerged || policy_.isMergedFull;
    coloringRules_ = isMerged ? ColoringRules{ColoringRule::Alternating} : parseColoringRules(ledger.coloringRules);
    rearrange([&] {
        rows_.setLines(std::exchange(ledger.lines, {}));
        ledger_ = std::move(ledger);
        arrange(rows_.view());
    });
    // Lines read afresh show their amounts as usual, but for the column that they are still sorted by.
    bareAmountColumns_.clear();
    formattedAmounts_.clear();
    if (isAmountColumn(rows_.view().sort.column))
        bareAmountColumns_.insert(rows_.view().sort.column);
    setPendingRow({});
    emit columnsChanged();
    const bool isFirst = !std::exchange(wasShown_, true);
    // Every reading ends on the kind of the line it goes to.
    if (const auto typed = ledger_.newLine ? rows_.rowOf(*ledger_.newLine) : std::nullopt)
        placeCursor({*typed, LedgerColumn::Kind});
    else if (!isFirst || !goToResetLine())
        placeCursor({cursor_.row, LedgerColumn::Kind});
    emit loaded();
    // Where the reading and its window put the cursor is no entry of the user's.
    hasEnteredSinceReading_ = false;
}

void LedgerSession::reload()
{
    // A reading shows its progress and lets the window paint meanwhile; whatever asks for a reading then finds one
    // under way.
    if (isReading_)
        return;
    const QScopedValueRollback reading(isReading_, true);
    const Trace trace("reload");
    const auto before = file_.changeStamp();
    readStamp_.reset();
    if (!guarded(services_.prompts, [this] { show(reader_()); }))
        return;
    // Another program's change while the lines were read may be half in them.
    if (const auto after = file_.changeStamp(); before && after && before->dataVersion == after->dataVersion)
        readStamp_ = after;
}

void LedgerSession::reloadClassification()
{
    guarded(services_.prompts, [this] { ledger_.classification = Classification::load(file_); });
}

bool LedgerSession::refresh()
{
    if (!finishEditing()) {
        emit keptUnread();
        return false;
    }
    reload();
    return true;
}

bool LedgerSession::refreshIfChanged()
{
    if (!finishEditing())
        return false;
    if (!readStamp_ || readStamp_ != file_.changeStamp())
        reload();
    return true;
}

bool LedgerSession::change(const std::function<void()>& operation)
{
    if (!finishEditing())
        return false;
    forgetUndo();
    const bool wasStored = guarded(services_.prompts, [&] {
        Savepoint change(file_);
        operation();
        change.commit();
    });
    reload();
    if (wasStored)
        emit stored();
    return wasStored;
}

/// Runs a change of the rows, after which the cursor is on the same line, or else at the same height.
void LedgerSession::rearrange(const std::function<void()>& change)
{
    const auto row = rows_.lineRowFrom(cursor_.row, -1);
    const auto current = row ? std::optional(rows_.lineAt(*row)->ref) : std::nullopt;
    emit aboutToRearrange();
    change();
    // Every row is painted afresh, in the colours of its line.
    storedLooksNew_.clear();
    enteredApart_.reset();
    if (const auto found = current ? rows_.rowOf(*current) : std::nullopt)
        cursor_.row = *found;
    else if (current && rows_.indexOf(*current))
        cursor_.row = 0;
    cursor_.row = rows_.nearestLineRow(cursor_.row);
    emit rearranged();
    emit cursorMoved();
}

void LedgerSession::arrange(LedgerView view)
{
    duplicatesColumn_.reset();
    rows_.arrange(
        std::move(view), [this](std::vector<int>& indexes, SortOrder order) { sortIndexes(*this, indexes, order); },
        [this](const Line& line) { return linkMarks_.isLinked(line); });
    // Without a reset line the red bar goes under the last row, and the ledger opens there.
    firstRowBelowReset_ = ledger_.resetDate ? rows_.firstRowAfter(*ledger_.resetDate) : rows_.count();
}

bool LedgerSession::setView(LedgerView view)
{
    if (!finishEditing())
        return false;
    if (view.hidesLinkedLines)
        stepOffLinkedLine();
    rearrange([&] { arrange(std::move(view)); });
    return true;
}

/// A line that is about to be hidden as linked hands the cursor to the next line that stays, or else the one before,
/// so that the user goes on down the list.
void LedgerSession::stepOffLinkedLine()
{
    const auto stays = [this](int row) {
        const Line* line = rows_.lineAt(row);
        return line && !linkMarks_.isLinked(*line);
    };
    if (!currentLine() || stays(cursor_.row))
        return;
    for (int row = cursor_.row + 1; row < rows_.count(); ++row) {
        if (stays(row))
            return void(cursor_.row = row);
    }
    for (int row = cursor_.row - 1; row >= 0; --row) {
        if (stays(row))
            return void(cursor_.row = row);
    }
}

bool LedgerSession::sortLines(SortOrder order)
{
    LedgerView view = rows_.view();
    view.sort = order;
    view.subTotals.reset();
    if (!setView(std::move(view)))
        return false;
    if (isAmountColumn(order.column))
        bareAmountColumns_.insert(order.column);
    formattedAmounts_.clear();
    return true;
}

void LedgerSession::showFormatted(Cell cell)
{
    if (const Line* line = rows_.lineAt(cell.row); line && showsAmountsBare(cell.column)) {
        formattedAmounts_.insert({line->ref, cell.column});
        emit cellsChanged();
    }
}

void LedgerSession::setBalanceMode(BalanceMode mode)
{
    rows_.setBalanceMode(mode);
    emit cellsChanged();
}

bool LedgerSession::showDuplicates(LedgerColumn column)
{
    if (!sortLines({column, true}))
        return false;
    duplicatesColumn_ = column;
    placeCursor({0, cursor_.column});
    emit cellsChanged();
    return true;
}

bool LedgerSession::isNaturalView() const
{
    const LedgerView& view = rows_.view();
    return policy_.showsResetLine && !policy_.isMerged && !policy_.isMergedFull && !view.filter &&
           !view.hidesLinkedLines && view.sort == SortOrder{} && rows_.count() > 0;
}

std::optional<int> LedgerSession::firstRowBelowReset() const
{
    const LedgerView& view = rows_.view();
    if (view.hidesLinkedLines || view.sort != SortOrder{} || rows_.count() == 0)
        return std::nullopt;
    // A merged file has no reset line of its own, nor has a report's pop-up: the bar closes the ledger.
    if (((policy_.isMerged || policy_.isMergedFull) && policy_.showsResetLine) || policy_.closesWithResetBar)
        return rows_.count();
    // A filter keeps the order, so the bar stands above the first shown line after the reset date.
    return policy_.showsResetLine ? std::optional(firstRowBelowReset_) : std::nullopt;
}

bool LedgerSession::isHistory(OptionalDate date) const
{
    return ledger_.resetDate && date <= ledger_.resetDate;
}

void LedgerSession::setColumns(const ColumnLayout& columns)
{
    columns_ = columns;
    if (policy_.savesColumns)
        guarded(services_.prompts, [this] { columns_.save(services_.settings); });
    if (!isColumnShown(cursor_.column) && leaveCell())
        placeCursor({cursor_.row, LedgerColumn::Kind});
    emit columnsChanged();
}

bool LedgerSession::isColumnShown(LedgerColumn column) const
{
    switch (column) {
    case LedgerColumn::Link:
        return policy_.isReconciling || policy_.isBudgetDetails;
    case LedgerColumn::Type:
        return columns_.isShown(column) && !policy_.isMerged && classification().hasTypes();
    case LedgerColumn::Balance:
        return columns_.isShown(column) && (policy_.showsBalances || policy_.keepsBalanceColumn);
    default:
        return columns_.isShown(column);
    }
}

void LedgerSession::setUseCategPrefix(bool isOn)
{
    useCategPrefix_ = isOn;
    emit cellsChanged();
    guarded(services_.prompts, [&] { services_.settings.setFlag(miscSection, categPrefixKey, isOn); });
}

void LedgerSession::setColoringRules(const ColoringRules& rules)
{
    coloringRules_ = rules;
    // Every row takes the colours of its line, the one being typed too.
    pendingLooksNew_ = false;
    storedLooksNew_.clear();
    duplicatesColumn_.reset();
    emit cellsChanged();
    guarded(services_.prompts, [&] { setFileDefault(file_, u"ColoringRules"_s, coloringRuleLetters(rules)); });
}

void LedgerSession::placeCursor(Cell cell)
{
    cursor_ = {rows_.nearestLineRow(cell.row), cell.column};
    enteredApart_.reset();
    isReturningToMissingDate_ = false;
    // A text held in the cell that was not left through leaveCell stays out of every other.
    held_.reset();
    emit cursorMoved();
}

bool LedgerSession::moveTo(Cell target)
{
    // Storing may read the ledger again and move the lines, so the target is remembered by its line.
    const auto lineOn = [this](int row) {
        const Line* line = rows_.lineAt(row);
        return line && row != pendingRow_ ? std::optional(line->ref) : std::nullopt;
    };
    const int entered = enteredRow();
    const bool staysOnLine = rows_.nearestLineRow(target.row) == entered;
    const auto targetLine = lineOn(target.row);
    if (!leaveCell())
        return false;
    const Cell returnsTo{staysOnLine ? entered : rows_.nearestLineRow(target.row), target.column};
    if (pendingRow_ && (!staysOnLine || rows_.lineAt(*pendingRow_)->date) && !storePendingLine(returnsTo))
        return false;
    if (!staysOnLine && isHeldByMissingDate())
        return false;
    if (staysOnLine)
        target.row = enteredRow();
    else if (targetLine && targetLine != lineOn(target.row))
        target.row = rows_.rowOf(*targetLine).value_or(target.row);
    placeCursor(target);
    hasEnteredSinceReading_ = true;
    return true;
}

bool LedgerSession::pointAt(Cell target)
{
    const int entered = enteredRow();
    if (!leaveCell())
        return false;
    cursor_ = {rows_.nearestLineRow(target.row), target.column};
    held_.reset();
    if (cursor_.row != entered)
        enteredApart_ = entered;
    emit cursorMoved();
    return true;
}

bool LedgerSession::isHeldByMissingDate()
{
    // Unless the window asks each time, the message is shown once: a second move away from the line goes through. A
    // window that asks each time lets the first move after a reading go, as the user has entered no line yet.
    const int entered = enteredRow();
    const Line* line = rows_.lineAt(entered);
    const bool asks = policy_.asksForDateEachTime ? hasEnteredSinceReading_ : !isReturningToMissingDate_;
    if (!line || line->date || policy_.listsBadLines || !asks)
        return false;
    services_.prompts.warn(u"יש למלא תאריך"_s);
    placeCursor({entered, LedgerColumn::Date});
    isReturningToMissingDate_ = true;
    return true;
}

bool LedgerSession::goToResetLine()
{
    if (!isNaturalView() || !finishEditing())
        return false;
    unmarkAll();
    placeCursor({firstRowBelowReset_ - 1, LedgerColumn::Kind});
    return true;
}

bool LedgerSession::toggleMarks(int firstRow, int lastRow)
{
    std::vector<int> toggled;
    for (int row = firstRow; row <= lastRow; ++row) {
        rows_.setMarked(row, !rows_.isMarked(row));
        toggled.push_back(row);
    }
    // A line being typed is marked as any other. Each row is repainted as it is marked, in the colours of its line.
    showInTheirColours(toggled);
    emit cellsChanged();
    // Marking walks the cursor through the rows, and a line being typed is stored, or asked about, on the first row
    // that the cursor enters after it is marked: its own when it has a date, else the next. The marks stay whatever
    // the answer; a line dropped takes only its own.
    if (!pendingRow_)
        return true;
    const int reached = firstRow == *pendingRow_ && !rows_.lineAt(firstRow)->date ? firstRow + 1 : firstRow;
    return reached > lastRow || storePendingLine(Cell{reached, cursor_.column});
}

void LedgerSession::markAll()
{
    rows_.clearMarks();
    toggleMarks(0, rows_.count() - 1);
}

void LedgerSession::unmarkAll()
{
    if (rows_.markedCount() == 0)
        return;
    rows_.clearMarks();
    emit cellsChanged();
}

std::vector<Line> LedgerSession::chosenLines() const
{
    std::vector<Line> lines;
    for (const int row : rows_.markedRows())
        lines.push_back(*rows_.lineAt(row));
    if (lines.empty() && currentLine() && cursor_.row != pendingRow_)
        lines.push_back(*currentLine());
    return lines;
}

void LedgerSession::setLinkMarks(LinkMarks marks)
{
    // A line whose link mark changes is repainted, in the colours of its line.
    std::erase_if(storedLooksNew_, [&](LineRef ref) {
        const auto row = rows_.rowOf(ref);
        return row && marks.stateOf(*rows_.lineAt(*row)) != linkMarks_.stateOf(*rows_.lineAt(*row));
    });
    const bool rowsChange = rows_.view().hidesLinkedLines && marks.linkedLines() != linkMarks_.linkedLines();
    linkMarks_ = std::move(marks);
    if (rowsChange)
        setView(rows_.view());
    emit cellsChanged();
}

} // namespace pekova
