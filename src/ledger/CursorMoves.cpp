#include "ledger/CursorMoves.h"

#include "core/Amounts.h"

namespace pekova {

using enum LedgerColumn;

namespace {

/// The first shown column on the way from one column to another, both included.
std::optional<LedgerColumn> firstShown(const LedgerSession& session, int from, LedgerColumn to, int step)
{
    for (int column = from; column * step <= toInt(to) * step; column += step) {
        if (session.isColumnShown(LedgerColumn(column)))
            return LedgerColumn(column);
    }
    return {};
}

LedgerColumn rowStart(const LedgerSession& session)
{
    return firstShown(session, toInt(Kind), ModifDate, 1).value_or(Kind);
}

LedgerColumn rowEnd(const LedgerSession& session, LedgerColumn last)
{
    return firstShown(session, toInt(last), Kind, -1).value_or(Kind);
}

Cell forward(const LedgerSession& session, LedgerColumn after, LedgerColumn last)
{
    const Cell from = session.cursor();
    if (const auto column = firstShown(session, toInt(after) + 1, last, 1))
        return {from.row, *column};
    const auto row = session.rows().lineRowFrom(from.row + 1, 1);
    return row ? Cell{*row, rowStart(session)} : from;
}

/// The text editor's forward step where it goes by column numbers.
Cell editorStepByColumn(const LedgerSession& session)
{
    const Cell from = session.cursor();
    if (from.column == Out || from.column == Type || from.column == Comment)
        return {from.row, firstShown(session, toInt(from.column) + 1, ModifDate, 1).value_or(Balance)};
    if (from.column < ModifDate)
        return {from.row, LedgerColumn(toInt(from.column) + 1)};
    const auto row = session.rows().lineRowFrom(from.row + 1, 1);
    return row ? Cell{*row, Kind} : from;
}

/// The editors' backward step where they go by column numbers: only the comment and the confirmation look for a shown
/// column before them, and before the kind the step goes to the comment of the line above.
Cell editorBackByColumn(const LedgerSession& session)
{
    const Cell from = session.cursor();
    if (from.column == Comment)
        return {from.row, session.isColumnShown(Type) ? Type : Out};
    if (from.column == Confirm)
        return {from.row, firstShown(session, toInt(RefDate), Weekday, -1).value_or(Date)};
    if (from.column > Kind)
        return {from.row, LedgerColumn(toInt(from.column) - 1)};
    const auto row = session.rows().lineRowFrom(from.row - 1, -1);
    return row ? Cell{*row, Comment} : from;
}

Cell back(const LedgerSession& session, LedgerColumn last)
{
    const Cell from = session.cursor();
    if (const auto column = firstShown(session, toInt(from.column) - 1, Kind, -1))
        return {from.row, *column};
    const auto row = session.rows().lineRowFrom(from.row - 1, -1);
    return row ? Cell{*row, rowEnd(session, last)} : from;
}

/// The Right arrow in a window of lines. From the row's first column the grid's own step reaches the link column,
/// shown or not, and the cursor goes on to the end of the line above only when the column is hidden and there is such
/// a line. Where the column is shown, the arrow stops there.
Cell backInWindow(const LedgerSession& session)
{
    const Cell from = session.cursor();
    const Cell to = back(session, ModifDate);
    const bool leavesRow = to == from || to.row != from.row;
    if (!leavesRow)
        return to;
    return to == from || session.isColumnShown(Link) ? Cell{from.row, Link} : to;
}

} // namespace

Cell targetOf(const LedgerSession& session, Move move)
{
    const Cell from = session.cursor();
    const auto line = [&](int start, int step) {
        return Cell{session.rows().lineRowFrom(start, step).value_or(from.row), from.column};
    };
    // Up and Down take the cursor from a hidden link column to the row's first column; where it is shown they keep it.
    const auto upOrDown = [&](int step) {
        const Cell to = line(from.row + step, step);
        const bool leavesLink = from.column == Link && session.policy().hasWindowKeys && !session.isColumnShown(Link);
        return leavesLink ? Cell{to.row, rowStart(session)} : to;
    };
    switch (move) {
    case Move::Up:
        return upOrDown(-1);
    case Move::Down:
        return upOrDown(1);
    case Move::Forward: {
        // On the last line the balance gives way to the last column that can be typed in.
        const Cell to = forward(session, from.column, Balance);
        return to == from && from.column == Balance ? Cell{from.row, rowEnd(session, ModifDate)} : to;
    }
    case Move::Back:
        return session.policy().hasWindowKeys ? backInWindow(session) : back(session, ModifDate);
    case Move::NextCell:
        // From the link column the move starts at the kind, and so goes on past it.
        return forward(session, from.column == Link ? Kind : from.column, ModifDate);
    case Move::EditorForward:
        if (session.policy().editorStepsByColumn && from.column == Date)
            return {from.row, session.isColumnShown(RefDate) ? RefDate : Confirm};
        if (session.policy().editorStepsByColumn)
            return editorStepByColumn(session);
        return forward(session, from.column == Date ? OrigDate : from.column, Balance);
    case Move::EditorBack:
        if (session.policy().editorStepsByColumn)
            return editorBackByColumn(session);
        return back(session, Comment);
    case Move::RowStart:
        return {from.row, rowStart(session)};
    case Move::RowEnd:
        return {from.row, rowEnd(session, ModifDate)};
    case Move::FirstLine:
        return line(0, 1);
    case Move::LastLine:
        break;
    }
    return line(session.rows().count() - 1, -1);
}

bool moveCursor(LedgerSession& session, Move move)
{
    return session.leaveCell() && session.moveTo(targetOf(session, move));
}

bool moveCursorBy(LedgerSession& session, int rows)
{
    return session.leaveCell() && session.moveTo({session.cursor().row + rows, session.cursor().column});
}

std::optional<int> rowForGoTo(const LedgerSession& session, const QString& text)
{
    const LedgerRows& rows = session.rows();
    auto date = parseDate(text);
    // A day and a month, such as 5.3, are of this year.
    if (!date)
        date = parseDate(QString(text).replace(u'.', u'/') + u"/%1"_s.arg(session.services().clock.today().year()));
    const auto number = date ? std::nullopt : parseAmount(text);
    if (!date && !number)
        return {};
    // With no line shown there is nowhere to go, and nothing to complain of.
    if (!rows.lineRowFrom(0, 1))
        return session.cursor().row;
    if (date)
        return rows.rowNearDate(*date);
    return rows.rowOfLineNumber(qRound(std::clamp(*number, 1.0, double(rows.shownLineCount()))));
}

} // namespace pekova
