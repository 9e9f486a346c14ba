#include "ledger/CellShortcuts.h"

#include "core/Amounts.h"
#include "core/Dates.h"
#include "ledger/Budget.h"
#include "ledger/CellText.h"
#include "ledger/ChangeGate.h"
#include "ledger/LedgerSession.h"
#include "ledger/NewLine.h"
#include "ledger/Saturday.h"

namespace pekova {

namespace {

/// Whether a paste, a copy from above or a date key may change the cell. A window that does not write and a column that
/// nobody edits refuse them; the type is never changed this way, which is no refusal.
bool mayShortcutChange(LedgerSession& session, Cell cell, EditWay way)
{
    if (!session.isWritable() || !isEditableColumn(cell.column)) {
        traceRefusedKey();
        return false;
    }
    if (cell.column == LedgerColumn::Type)
        return false;
    if (session.mayChange(cell, way))
        return true;
    const Line* line = session.rows().lineAt(cell.row);
    if (line && isLocked(session, *line, cell.column, way))
        traceRefusedKey(true);
    return false;
}

/// Outside the two dates the keys do nothing, in a window that writes.
bool mayChangeDate(LedgerSession& session)
{
    const Cell cell = session.cursor();
    return (!session.isWritable() || isDateColumn(cell.column)) &&
           mayShortcutChange(session, cell, EditWay::DateShortcut);
}

} // namespace

void pasteIntoCell(LedgerSession& session, const QString& text)
{
    const Cell cell = session.cursor();
    // A cell copied from a workbook ends with the line break of its row, which is no part of its text.
    QString pasted = text;
    if (pasted.endsWith(u'\n'))
        pasted.chop(pasted.endsWith(u"\r\n"_s) ? 2 : 1);
    if (mayShortcutChange(session, cell, EditWay::Paste))
        session.setField(cell, pasted);
}

void copyFromAbove(LedgerSession& session)
{
    const Cell cell = session.cursor();
    const Cell above{cell.row - 1, cell.column};
    if (!session.rows().lineAt(above.row))
        traceRefusedKey();
    else if (mayShortcutChange(session, cell, EditWay::CopyAbove))
        session.setField(cell, cellText(session, above));
}

bool copiesFromAbove(const LedgerSession& session)
{
    const Cell cell = session.cursor();
    return session.rows().lineAt(cell.row - 1) && isEditableColumn(cell.column) && cell.column != LedgerColumn::Type;
}

void enterToday(LedgerSession& session)
{
    if (mayChangeDate(session))
        session.setField(session.cursor(), formatDate(session.services().clock.today()));
}

void stepDate(LedgerSession& session, int days)
{
    if (!mayChangeDate(session))
        return;
    // The step starts from what the cell shows, which may be a text put there and not yet stored.
    const QString shown = cellText(session, session.cursor());
    const OptionalDate inCell = parseDate(shown);
    if (!inCell && !shown.isEmpty())
        return;
    const QDate date = inCell ? inCell->addDays(days) : session.services().clock.today();
    session.setField(session.cursor(), formatDate(checkSaturday(session.services().prompts, date)));
}

Side sideOfOfferedTypes(const LedgerSession& session)
{
    const Line& line = *session.currentLine();
    const bool hasAmount = line.in != 0 || line.out != 0;
    // The type of a bad line may be its very fault: without amounts its kind tells, and a missing kind is an expense.
    if (session.policy().listsBadLines && !hasAmount)
        return line.kind ? line.kind->side : Side::Expense;
    if (session.policy().listsBadLines)
        return sideOfAmount(line);
    if (const auto side = sideOfType(line.typeNum))
        return *side;
    // Without a type, a new line goes by its kind until it has an amount; a stored one goes by its expense alone.
    const bool isNewLine = session.pendingRow() == session.cursor().row;
    return isNewLine ? sideOfLine(line) : sideOfAmount(line);
}

int typeOfferedFirst(const LedgerSession& session, Side side)
{
    const Line& line = *session.currentLine();
    if (!session.policy().listsBadLines)
        return line.typeNum;
    // A bad line is put right on the side it is offered: its own type where that fits, else the side's undefined
    // one, which is also where a line without amounts starts.
    const bool hasAmount = line.in != 0 || line.out != 0;
    return hasAmount && sideOfType(line.typeNum) == side ? line.typeNum : session.classification().undefinedType(side);
}

void repeatLastValue(LedgerSession& session)
{
    const Cell cell = session.cursor();
    if (!session.mayChange(cell, EditWay::Repeat))
        return;
    const LastEntries& last = session.lastEntries();
    const bool holds = session.policy().holdsRepeatedEntry;
    if (cell.column == LedgerColumn::Type) {
        const auto type = last.type(sideOfOfferedTypes(session));
        if (type && holds)
            session.holdType(*type);
        else if (type)
            session.setType(cell.row, *type);
        return;
    }
    const auto& text = last.text(cell.column);
    if (text && !holds)
        session.setField(cell, *text);
    // An amount is held with its two decimals.
    else if (text) {
        const auto amount = isAmountColumn(cell.column) ? parseAmount(*text) : std::nullopt;
        session.holdText(amount ? formatSum(*amount) : *text);
    }
}

} // namespace pekova
