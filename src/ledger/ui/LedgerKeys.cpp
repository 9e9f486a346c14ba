#include "ledger/ui/LedgerKeys.h"

#include "ledger/CellShortcuts.h"
#include "ledger/CellText.h"
#include "ledger/ChangeGate.h"
#include "ledger/LineCommands.h"
#include "ledger/ui/CellEditing.h"
#include "ledger/ui/CellEditor.h"
#include "ledger/ui/GridView.h"
#include "ledger/ui/LedgerPane.h"
#include "ledger/ui/NavigationStrip.h"
#include "widgets/Keys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace pekova {

using Request = LedgerPane::Request;

LedgerKeys::LedgerKeys(LedgerPane& pane, CellEditing& editing)
    : QObject(&pane), pane_(pane), session_(pane.session()), editing_(editing)
{
    pane.grid().installEventFilter(this);
    editing.editor().setKeyHandler([this](const QKeyEvent& event) { return editorKey(event); });
    connect(&pane.grid(), &GridView::cellPressed, this, [this](int, int column) {
        wasSelectorPressed_ = column == GridView::selectorColumn;
        markingFrom_.reset();
    });
    connect(&session_, &LedgerSession::rearranged, this, [this] { markingFrom_.reset(); });
    // A click on a suggestion is Enter.
    connect(&editing.editor(), &CellEditor::suggestionClicked, this, [this] { move(Move::EditorForward, false); });
    connect(&editing, &CellEditing::typeChosen, this, [this](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        if (!movingKey(key == Qt::Key_Left ? Qt::Key_Return : key, modifiers))
            commandKey(key, modifiers);
    });
}

bool LedgerKeys::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // A key that an open editor had no use for must not move the grid from under it.
    return editing_.editor().isOpen() || gridKey(*static_cast<QKeyEvent*>(event));
}

bool LedgerKeys::gridKey(const QKeyEvent& event)
{
    const Qt::Key key = physicalKey(event);
    const auto modifiers = event.modifiers();
    // Whatever key gives a character takes the place of the one that a shortcut was to swallow.
    const bool isControl = (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
    const bool isSwallowed = givesCharacter(event) && pane_.takeSwallowedCharacter();
    if (movingKey(key, modifiers) || commandKey(key, modifiers))
        return true;
    if (isControl)
        return controlKey(key, modifiers);
    if (event.text().isEmpty() || modifiers & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (!event.text().front().isPrint() && key != Qt::Key_Backspace)
        return false;
    if (isSwallowed && event.text().front().isPrint())
        return true;
    session_.unmarkAll();
    editing_.startWith(event);
    return true;
}

bool LedgerKeys::move(Move move, bool clearsMarks)
{
    if (clearsMarks)
        session_.unmarkAll();
    moveCursor(session_, move);
    return true;
}

void LedgerKeys::addLine()
{
    // A window of lines beside the ledger takes no line while one is being added, nor where it has no add button.
    const LedgerPolicy& policy = session_.policy();
    const bool isOffered = !policy.hasWindowKeys || (policy.mayAdd && !session_.pendingRow());
    if (session_.isWritable() && isOffered)
        session_.addLine();
    else
        traceRefusedKey();
}

void LedgerKeys::refuseInWindow()
{
    if (session_.policy().hasWindowKeys)
        traceRefusedKey();
}

bool LedgerKeys::extendMarks(Move move)
{
    const int from = markingFrom_.value_or(session_.cursor().row);
    session_.unmarkAll();
    if (!moveCursor(session_, move))
        return true;
    markingFrom_ = from;
    session_.toggleMarks(std::min(from, session_.cursor().row), std::max(from, session_.cursor().row));
    return true;
}

bool LedgerKeys::turnPage(int pages)
{
    GridView& grid = pane_.grid();
    const int rows = pages * grid.rowsPerPage();
    const int top = grid.topRow();
    session_.unmarkAll();
    if (moveCursorBy(session_, rows)) {
        grid.setTopRow(top + rows);
        grid.scrollTo(grid.currentIndex());
    }
    return true;
}

bool LedgerKeys::movingKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    const bool toTheEnd = modifiers.testFlag(Qt::ControlModifier) && !session_.policy().hasWindowKeys;
    const bool extendsMarks =
        wasSelectorPressed_ && modifiers == Qt::ShiftModifier && (key == Qt::Key_Up || key == Qt::Key_Down);
    if (extendsMarks)
        return extendMarks(key == Qt::Key_Up ? Move::Up : Move::Down);
    // In a window of lines beside the ledger, Shift alone after a press on a row's selector marks the cursor's row,
    // also where the press itself marks nothing.
    const int row = session_.cursor().row;
    if (key == Qt::Key_Shift && wasSelectorPressed_ && !markingFrom_ && session_.policy().hasWindowKeys &&
        session_.rows().lineAt(row) && !session_.rows().isMarked(row))
        session_.toggleMarks(row, row);
    // Shift pressed again goes on from the same row.
    if (key != Qt::Key_Shift)
        markingFrom_.reset();
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
        return move(Move::NextCell);
    case Qt::Key_Up:
        return move(Move::Up);
    case Qt::Key_Down:
        return move(Move::Down);
    case Qt::Key_Left:
        return move(Move::Forward);
    case Qt::Key_Right:
        return move(Move::Back);
    case Qt::Key_Home:
        return move(toTheEnd ? Move::FirstLine : Move::RowStart);
    case Qt::Key_End:
        return move(toTheEnd ? Move::LastLine : Move::RowEnd);
    case Qt::Key_PageUp:
        return turnPage(-1);
    case Qt::Key_PageDown:
        return turnPage(1);
    default:
        return false;
    }
}

bool LedgerKeys::commandKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Escape:
        if (session_.cancelNewLine())
            return true;
        refuseInWindow();
        return false;
    case Qt::Key_Insert:
        addLine();
        break;
    case Qt::Key_Delete:
        // As the delete button, it waits while a new line is typed; where nothing may be deleted, the key does not
        // empty a cell either.
        if (!session_.policy().mayDelete || session_.pendingRow())
            break;
        if (session_.rows().markedCount() > 0)
            deleteLines(session_);
        else
            session_.emptyCell();
        break;
    case Qt::Key_F1:
        emit pane_.requested(Request::Help);
        break;
    case Qt::Key_F2:
        repeatLastValue(session_);
        break;
    case Qt::Key_F3:
        emit pane_.requested(modifiers.testFlag(Qt::ShiftModifier) ? Request::FindPrevious : Request::FindNext);
        break;
    case Qt::Key_F4:
        toggleImportMatching(session_);
        break;
    case Qt::Key_F5:
        // As the refresh button, which waits while a new line is being typed.
        if (session_.mayRefresh() && !session_.pendingRow())
            session_.refresh();
        break;
    case Qt::Key_F6:
        // The command stores what is being typed only when it runs: a window that has none leaves the line alone.
        if (session_.isWritable())
            emit pane_.requested(Request::SetResetLine);
        break;
    case Qt::Key_F9:
        if (session_.isWritable() && !session_.pendingRow())
            emit pane_.requested(Request::SubtractFromBudget);
        break;
    case Qt::Key_F7:
        emit pane_.requested(Request::ToggleLinkedRows);
        break;
    case Qt::Key_F12:
        editing_.start(EditWay::EditKey);
        break;
    default:
        return false;
    }
    return true;
}

bool LedgerKeys::controlKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    const Cell cell = session_.cursor();
    switch (key) {
    case Qt::Key_G:
    case Qt::Key_J:
        if (key == Qt::Key_J ? !session_.policy().hasWindowKeys : !session_.pendingRow())
            pane_.navigation().focusGoToBox();
        else if (key == Qt::Key_G)
            refuseInWindow();
        break;
    case Qt::Key_F:
        if (cell.column >= LedgerColumn::Kind && cell.column <= LedgerColumn::Comment)
            emit pane_.requested(Request::Find);
        break;
    case Qt::Key_P:
        // A window of lines beside the ledger asks its print button, which waits while a new line is typed.
        if (session_.policy().hasWindowKeys || !session_.pendingRow())
            emit pane_.requested(Request::Print);
        break;
    case Qt::Key_N:
        addLine();
        break;
    case Qt::Key_C:
        QGuiApplication::clipboard()->setText(cellText(session_, cell));
        break;
    case Qt::Key_V:
        pasteIntoCell(session_, QGuiApplication::clipboard()->text());
        break;
    case Qt::Key_Z:
        // A window of lines beside the ledger shows the undone line at the top of the grid.
        if (session_.undo() && session_.policy().hasWindowKeys)
            pane_.grid().setTopRow(session_.cursor().row);
        break;
    case Qt::Key_Apostrophe:
        swallowNextCharacter(copiesFromAbove(session_));
        copyFromAbove(session_);
        break;
    case Qt::Key_Semicolon:
        swallowNextCharacter(true);
        enterToday(session_);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        if (modifiers.testFlag(Qt::KeypadModifier)) {
            swallowNextCharacter(true);
            stepDate(session_, key == Qt::Key_Plus ? 1 : -1);
        }
        break;
    default:
        return false;
    }
    return true;
}

void LedgerKeys::swallowNextCharacter(bool isPastItsChecks)
{
    // These shortcuts give no character of their own, so in a window of lines beside the ledger the next one typed
    // goes to waste.
    if (isPastItsChecks && session_.isWritable() && session_.policy().hasWindowKeys)
        pane_.swallowNextCharacter();
}

bool LedgerKeys::editorKey(const QKeyEvent& event)
{
    const Qt::Key key = physicalKey(event);
    switch (key) {
    // Tab leaves the marks behind; Enter and the side arrows keep them.
    case Qt::Key_Return:
        return move(Move::EditorForward, false);
    case Qt::Key_Tab:
        // Any of Shift, Ctrl and Alt turns it back.
        return move(event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)
                        ? Move::EditorBack
                        : Move::EditorForward);
    case Qt::Key_Backtab:
        return move(Move::EditorBack);
    case Qt::Key_Left:
    case Qt::Key_Right:
        return editing_.arrowsMoveCell() && move(key == Qt::Key_Left ? Move::EditorForward : Move::EditorBack, false);
    case Qt::Key_Up:
    case Qt::Key_Down:
        return movingKey(key, {});
    case Qt::Key_Escape:
        pane_.isFindOpen() ? emit pane_.requested(Request::CloseFind) : editing_.editor().close();
        return true;
    case Qt::Key_F2:
        // The entry goes into the cell, and the grid's leaving of it stores it.
        if (const auto text = session_.lastEntries().text(session_.cursor().column)) {
            editing_.editor().close();
            session_.holdText(*text);
        }
        return true;
    case Qt::Key_F5:
        // Unlike the grid's key, the editor's reads again while a new line is typed, once it has asked about the line.
        if (session_.leaveCell() && session_.mayRefresh())
            session_.refresh();
        return true;
    case Qt::Key_Insert:
    case Qt::Key_F6:
        if (session_.leaveCell())
            commandKey(key, {});
        return true;
    default:
        return false;
    }
}

} // namespace pekova
