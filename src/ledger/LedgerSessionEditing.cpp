// The members of LedgerSession that change lines.

#include "core/DataFile.h"
#include "ledger/CellColours.h"
#include "ledger/CellText.h"
#include "ledger/ChangeGate.h"
#include "ledger/FieldChange.h"
#include "ledger/LedgerSession.h"
#include "ledger/LineWriter.h"
#include "ledger/NewLine.h"
#include "platform/Trace.h"

#include <QScopedValueRollback>

namespace pekova {

void LedgerSession::holdText(const QString& text)
{
    held_ = {text};
    emit cellsChanged();
}

void LedgerSession::holdType(int typeNum)
{
    held_ = {classification().typeText(typeNum, useCategPrefix()), typeNum};
    emit cellsChanged();
}

void LedgerSession::emptyCell()
{
    const Line* line = currentLine();
    if (line && isWritable() && isEditableColumn(cursor_.column) && !linkMarks().isLinked(*line) &&
        policy().deleteRefusal.isEmpty())
        holdText(QString());
}

bool LedgerSession::leaveCell()
{
    if (commitEditor_ && !commitEditor_())
        return false;
    if (!held_)
        return true;
    const Held held = *std::exchange(held_, std::nullopt);
    if (held.typeNum)
        return setType(cursor_.row, *held.typeNum) != EditResult::Refused;
    lastEntries().setText(cursor_.column, held.text);
    return setField(cursor_, held.text) != EditResult::Refused;
}

bool LedgerSession::finishEditing()
{
    return leaveCell() && storePendingLine();
}

bool LedgerSession::mayChange(Cell cell, EditWay way) const
{
    const Line* line = rows_.lineAt(cell.row);
    if (!line)
        return false;
    if (isWritable())
        return passesGate(*this, *line, cell.column, way);
    // Only the editor needs a window that writes: a character typed into one that does not is still told why its line
    // refuses the cell.
    if (way == EditWay::Typing)
        passesGate(*this, *line, cell.column, way);
    return false;
}

EditResult LedgerSession::setField(Cell cell, const QString& text)
{
    using enum LedgerColumn;
    if (cell.column == Type)
        return EditResult::Unchanged;
    // While a date or an amount is judged, and asked about, its cell shows it: a date as a short date.
    const bool isShown = cell.column == Date || cell.column == RefDate || isAmountColumn(cell.column);
    const OptionalDate date = isDateColumn(cell.column) ? parseDate(text.trimmed()) : std::nullopt;
    const QString shown = date ? formatDate(*date) : text;
    return edit(
        cell, [&](FieldChange& change) { return change.setText(cell.column, text); }, isShown ? &shown : nullptr);
}

EditResult LedgerSession::setType(int row, int typeNum)
{
    return edit({row, LedgerColumn::Type}, [&](FieldChange& change) { return change.setType(typeNum); });
}

EditResult LedgerSession::edit(Cell cell, const std::function<EditResult(FieldChange&)>& apply, const QString* shown)
{
    // What is given to the cell now, as an editor's text, replaces what the cell held.
    if (cell == cursor_)
        held_.reset();
    if (!rows_.lineAt(cell.row) || !isWritable())
        return EditResult::Unchanged;
    // Until it is judged, the cell may show it; then the line's value, which a store shows anyway.
    const bool isShown = shown && cell == cursor_;
    if (isShown)
        holdText(*shown);
    const auto showLine = [&](EditResult result) {
        if (isShown)
            emit cellsChanged();
        return result;
    };
    const Line before = *rows_.lineAt(cell.row);
    const bool isPending = cell.row == pendingRow_;
    FieldChange change(*this, before, isPending);
    const EditResult result = apply(change);
    if (isShown)
        held_.reset();
    if (result != EditResult::Stored)
        return showLine(result);
    hasSetAnyAmount_ = hasSetAnyAmount_ || isAmountColumn(cell.column);
    const Line& after = change.line();
    if (isPending) {
        rows_.replace(*rows_.indexAt(cell.row), after);
        keepNewLookWhilePlain(cell.row);
        emit cellsChanged();
        return EditResult::Stored;
    }

    if (policy_.confirmChange && !policy_.confirmChange(before, after))
        return showLine(EditResult::Declined);
    if (!store([&](LineWriter& writer) { writer.update(before, after); }))
        return showLine(EditResult::Refused);
    keepNewLookWhilePlain(cell.row);
    const bool isType = cell.column == LedgerColumn::Type;
    const bool hasSwitchedSides = isAmountColumn(cell.column) &&
                                  (after.kind != before.kind || (after.in != before.in && after.out != before.out));
    undo_ = {before.ref, rows_.indexOf(before.ref), cell.column,
             isType ? QString::number(before.typeNum) : lineText(*this, before, cell.column),
             hasSwitchedSides ? std::optional(before) : std::nullopt};
    if (after.date != before.date && (policy_.reordersAtOnce || policy_.isSummaryDetails))
        reload();
    return EditResult::Stored;
}

/// The rows change only once the file has, so a failure leaves them showing what the file holds.
bool LedgerSession::store(const std::function<void(LineWriter&)>& write)
{
    const Trace trace("storeLines");
    LineWriter writer(*this);
    const bool wasStored = guarded(services_.prompts, [&] {
        Savepoint change(file_);
        write(writer);
        change.commit();
    });
    if (!wasStored)
        return false;
    ledger_.resetDate = writer.resetDate();
    if (writer.inserted()) {
        rows_.replace(*rows_.indexAt(*pendingRow_), *writer.inserted());
        setPendingRow({});
    }
    rows_.replace(writer.changed());
    emit cellsChanged();
    emit stored();
    return true;
}

bool LedgerSession::updateLines(const std::vector<int>& rows, const std::function<void(Line&)>& update)
{
    const bool wereStored = store([&](LineWriter& writer) {
        for (const int row : rows) {
            Line line = *rows_.lineAt(row);
            update(line);
            if (row == pendingRow_)
                rows_.replace(*rows_.indexAt(row), line);
            else
                writer.update(*rows_.lineAt(row), line);
        }
    });
    if (wereStored) {
        for (const int row : rows)
            keepNewLookWhilePlain(row);
    }
    return wereStored;
}

bool LedgerSession::undo()
{
    // With nothing to undo the key does nothing at all, and leaves a line that is being added alone.
    if (!leaveCell() || (undo_ && !storePendingLine()))
        return false;
    const std::optional<Undo> last = undo_;
    const auto row = last ? rows_.rowOf(last->line) : std::nullopt;
    if (!row || rows_.indexOf(last->line) != last->lineIndex) {
        traceRefusedKey();
        return false;
    }
    if (!moveTo({*row, last->column}))
        return false;
    // A cell that may not change keeps the value, and the undo waits.
    if (!mayChange(cursor_, EditWay::Undo)) {
        traceRefusedKey(true);
        return true;
    }
    if (last->sidesBefore)
        edit(cursor_, [&](FieldChange& change) { return change.putBackSides(*last->sidesBefore); });
    else if (last->column == LedgerColumn::Type)
        setType(*row, last->text.toInt());
    else
        setField(cursor_, last->text);
    forgetUndo();
    return true;
}

void LedgerSession::addLine()
{
    if (mayAddLine())
        startLine(blankLine(policy_.table, services_.clock.today()));
}

void LedgerSession::duplicateLine()
{
    // The copy waits on its kind, as a new line does, until the user moves on.
    if (mayAddLine() && currentLine())
        startLine(duplicateOf(*currentLine(), services_.clock.today()));
}

bool LedgerSession::mayAddLine()
{
    if (isWritable() && !policy_.addRefusal.isEmpty()) {
        services_.prompts.warn(policy_.addRefusal);
        return false;
    }
    // An empty list takes its first line; rows that are all hidden or all totals take none.
    return isWritable() && policy_.mayAdd && finishEditing() && (currentLine() || rows_.lines().empty());
}

void LedgerSession::startLine(Line line)
{
    forgetUndo();
    hasSetAnyAmount_ = false;
    const int above = currentLine() ? cursor_.row : -1;
    // The marks stay on their lines, and the new line is not marked.
    emit aboutToRearrange();
    rows_.insertBelow(above, std::move(line));
    cursor_ = {above + 1, LedgerColumn::Kind};
    firstRowBelowReset_ += cursor_.row < firstRowBelowReset_;
    setPendingRow(cursor_.row);
    pendingLooksNew_ = true;
    emit rearranged();
    emit cursorMoved();
}

bool LedgerSession::cancelNewLine()
{
    if (!pendingRow_)
        return false;
    const int row = *pendingRow_;
    emit aboutToRearrange();
    rows_.remove(row);
    firstRowBelowReset_ -= row < firstRowBelowReset_;
    // The row that took its place has the cursor, or the row above when it was the last.
    cursor_ = {rows_.nearestLineRow(row), LedgerColumn::Kind};
    setPendingRow({});
    emit rearranged();
    emit cursorMoved();
    return true;
}

bool LedgerSession::storePendingLine(std::optional<Cell> returnsTo)
{
    if (!pendingRow_)
        return true;
    // Its questions take the focus, which would ask for the line to be stored again.
    if (isStoringPendingLine_)
        return false;
    const QScopedValueRollback storing(isStoringPendingLine_, true);
    const int row = *pendingRow_;
    if (!rows_.lineAt(row)->date) {
        placeCursor({row, LedgerColumn::Date});
        if (asksToDropUndatedLine(services_.prompts))
            cancelNewLine();
        return false;
    }
    Line line = *rows_.lineAt(row);
    if (!completeNewLine(line, classification(), services_.prompts)) {
        rows_.replace(*rows_.indexAt(row), line);
        emit cellsChanged();
        placeCursor({row, LedgerColumn::Kind});
        return false;
    }
    // The stored line's row is repainted unless the cursor returns to one of its green cells and nothing colours the
    // line: then it stays green.
    const bool isLeftGreen = cellColours(*this, returnsTo.value_or(cursor_)).background == newLineColour;
    if (!store([&](LineWriter& writer) { writer.insert(line); }))
        return false;
    if (isLeftGreen && hasPlainColours(*this, row)) {
        storedLooksNew_.insert(rows_.lineAt(row)->ref);
        emit cellsChanged();
    }
    if (policy_.reordersAtOnce)
        reload();
    return true;
}

bool LedgerSession::showsNewLineColours(int row) const
{
    if (row == pendingRow_)
        return pendingLooksNew_;
    const Line* line = storedLooksNew_.empty() ? nullptr : rows_.lineAt(row);
    return line && storedLooksNew_.contains(line->ref);
}

void LedgerSession::showInTheirColours(const std::vector<int>& rows)
{
    for (const int row : rows) {
        if (row == pendingRow_)
            pendingLooksNew_ = false;
        else if (const Line* line = storedLooksNew_.empty() ? nullptr : rows_.lineAt(row))
            storedLooksNew_.erase(line->ref);
    }
}

void LedgerSession::keepNewLookWhilePlain(int row)
{
    if (!showsNewLineColours(row) || hasPlainColours(*this, row))
        return;
    showInTheirColours({row});
    emit cellsChanged();
}

void LedgerSession::setPendingRow(std::optional<int> row)
{
    if (std::exchange(pendingRow_, row) != row)
        emit pendingLineChanged(row.has_value());
}

} // namespace pekova
