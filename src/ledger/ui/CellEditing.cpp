#include "ledger/ui/CellEditing.h"

#include "classification/ui/KindPicker.h"
#include "classification/ui/TypePicker.h"
#include "core/Amounts.h"
#include "core/Texts.h"
#include "ledger/CellShortcuts.h"
#include "ledger/CellText.h"
#include "ledger/LedgerSession.h"
#include "ledger/Saturday.h"
#include "ledger/Suggestions.h"
#include "ledger/ui/CellEditor.h"
#include "ledger/ui/GridView.h"
#include "widgets/CalculatorDialog.h"
#include "widgets/Calendar.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace pekova {
namespace {

/// The grid's type list drops down a little wider than its column, reaching past the column's left edge.
constexpr int typeListExtraWidth = 3;

} // namespace

CellEditing::CellEditing(LedgerSession& session, GridView& grid)
    : QObject(&grid), session_(session), grid_(grid), editor_(new CellEditor(session.services(), grid)),
      anchor_(new QLineEdit(grid.viewport()))
{
    anchor_->hide();
    connect(editor_, &CellEditor::doubleClicked, this, &CellEditing::editorDoubleClicked);
    // The rows are rearranged under an open editor only when the file was read again behind the user's back.
    connect(&session, &LedgerSession::aboutToRearrange, editor_, &CellEditor::close);
}

void CellEditing::start(EditWay way)
{
    const Cell cell = session_.cursor();
    const bool byDoubleClick = way == EditWay::DoubleClick;
    // An amount to be calculated shows with its separators first, also where the converted amounts refuse it then.
    if (byDoubleClick && isAmountColumn(cell.column) && session_.currentLine() && session_.currentLine()->isConverted)
        session_.showFormatted(cell);
    // The first click of the two has already opened the type picker.
    if (!session_.mayChange(cell, way) || (byDoubleClick && cell.column == LedgerColumn::Type))
        return;
    // In the rows behind a summary a double click opens dates and amounts for typing: no calendar, no calculator.
    const bool typesValue = cell.column != LedgerColumn::Kind && session_.policy().isSummaryDetails;
    if (cell.column == LedgerColumn::Type)
        pickType({});
    else if (!byDoubleClick || isFreeTextColumn(cell.column) || typesValue)
        openEditor(true);
    else if (cell.column == LedgerColumn::Kind)
        pickKind(cellText(session_, cell));
    else if (isDateColumn(cell.column))
        pickDate();
    else {
        session_.showFormatted(cell);
        calculateAmount(cellText(session_, cell));
    }
}

void CellEditing::startWith(const QKeyEvent& key)
{
    const Cell cell = session_.cursor();
    if (!session_.mayChange(cell, EditWay::Typing))
        return;
    const bool replacesValue = !keepsCellText(key);
    if (cell.column == LedgerColumn::Type)
        return pickType(replacesValue ? key.text() : QString());
    openEditor(!replacesValue);
    arrowsMoveCell_ = !isDateColumn(cell.column);
    if (!replacesValue)
        return;
    // The key that opens a date editor is its start text as typed: the checks of a date's keys apply to the keys
    // after it, and the date is judged when the cell is left.
    if (isDateColumn(cell.column))
        editor_->setText(key.text());
    else
        editor_->type(key);
}

void CellEditing::openEditor(bool keepsValue)
{
    const LedgerColumn column = session_.cursor().column;
    const Line& line = *session_.currentLine();
    // A text held in the cell is what the cell shows, and so what an editor on its value starts from.
    const QString* held = session_.heldText(session_.cursor());
    arrowsMoveCell_ = false;
    if (isDateColumn(column))
        return editor_->openDate(!keepsValue ? std::nullopt : held ? parseDate(*held) : dateIn(line, column));

    QString text = held ? (column == LedgerColumn::Kind ? flipKindSign(*held) : *held)
                   : column == LedgerColumn::Kind && line.kind ? line.kind->stored()
                                                               : lineText(session_, line, column);
    if (!keepsValue || text == u" "_s)
        text.clear();
    const bool typesEnglish = session_.services().settings.value(u"misc"_s, u"PekovaLanguage"_s) == u"אנגלית"_s;
    const Suggestions suggestions(session_, column);
    editor_->keepSuggestionsBelow(session_.policy().suggestsBelowTheCell);
    editor_->openText(text, isRightToLeftColumn(column) && !typesEnglish ? Qt::RightToLeft : Qt::LeftToRight,
                      suggestions.areOffered() ? suggestions : CellEditor::Suggest(), session_.policy().suggestionRows,
                      session_.policy().suggestsOnOpening);
}

bool CellEditing::commit()
{
    if (!editor_->isOpen())
        return true;
    const QString text = editor_->text();
    const OptionalDate date = editor_->date();
    editor_->close();
    // A Saturday is offered the Sunday after it whenever the date box hands in a date, changed or not.
    if (date)
        return enter(formatDate(checkSaturday(session_.services().prompts, *date)));
    // Six characters that make no date, and no day and month before a slash, are dropped: the cell keeps its date.
    const Cell cell = session_.cursor();
    if (isDateColumn(cell.column) && text.size() == 6 && !text.endsWith(u'/')) {
        session_.lastEntries().setText(cell.column, cellText(session_, cell));
        return true;
    }
    return enter(text);
}

bool CellEditing::enter(const QString& text)
{
    const Cell cell = session_.cursor();
    session_.lastEntries().setText(cell.column, text);
    return session_.setField(cell, text) != EditResult::Refused;
}

void CellEditing::editorDoubleClicked()
{
    const LedgerColumn column = session_.cursor().column;
    if (column != LedgerColumn::Kind && !isAmountColumn(column))
        return;
    if (isAmountColumn(column))
        return calculateAmount(editor_->text());
    // The typed kind goes into the cell, its sign where the cell shows it, before the picker opens on it, and stays
    // there if none is chosen.
    const QString typed = flipKindSign(editor_->text());
    editor_->close();
    session_.holdText(typed);
    pickKind(typed);
}

bool CellEditing::pickKind(const QString& current)
{
    const auto kind = pekova::pickKind(&grid_, session_.classification(), Kind::parse(current));
    if (!kind)
        return false;
    editor_->close();
    if (enter(kind->shown()))
        session_.moveTo({session_.cursor().row, LedgerColumn::Date});
    return true;
}

void CellEditing::pickType(const QString& typed)
{
    const Side side = sideOfOfferedTypes(session_);
    QWidget* cell = anchor();
    cell->setGeometry(cell->geometry().adjusted(-typeListExtraWidth, 0, 0, 0));
    // Left blank, the search gives an expense line the undefined expense type and any other line the income one.
    const Side blankSide = session_.currentLine()->out != 0 ? Side::Expense : Side::Income;
    const auto choice = pekova::pickType(cell, session_.services().prompts, session_.classification(), side,
                                         typeOfferedFirst(session_, side), typed, PickerUse::Editing, blankSide);
    if (!choice)
        return;
    // The cell keeps its type; the want of a type is taken as the last expense type, so F2 has none to repeat there.
    // The key that closed the picker still goes on from the cell.
    if (choice->typeNum == TypeChoice::none) {
        session_.lastEntries().forgetType(Side::Expense);
        emit typeChosen(choice->key, choice->modifiers);
        return;
    }
    session_.lastEntries().setType(side, choice->typeNum);
    if (session_.setType(session_.cursor().row, choice->typeNum) != EditResult::Refused)
        emit typeChosen(choice->key, choice->modifiers);
}

void CellEditing::pickDate()
{
    const Cell cell = session_.cursor();
    const auto date = pekova::pickDate(anchor(), session_.services(), dateIn(*session_.currentLine(), cell.column),
                                       u"בחר תאריך"_s, CalendarPlace::LeftOfCell);
    if (date && enter(formatDate(checkSaturday(session_.services().prompts, *date))))
        session_.moveTo(session_.cursor());
}

void CellEditing::calculateAmount(const QString& current)
{
    // An amount typed is rounded to the cent and shown so before the calculator starts from it.
    const auto typed = parseAmount(current);
    const QString shown = typed ? formatSum(*typed) : current;
    const auto amount = calculate(anchor(), session_.services().prompts, parseAmount(shown).value_or(0));
    // The grid takes the focus back, and an editor still open leaves the amount in the cell, to be stored as the cell
    // is left.
    if (editor_->isOpen()) {
        const QString left =
            session_.policy().cancelledCalculatorLeavesTypedAmount ? fixQuotes(editor_->text()) : shown;
        editor_->close();
        session_.lastEntries().setText(session_.cursor().column, left);
        session_.holdText(left);
    }
    if (amount)
        enter(formatSum(*amount));
}

QWidget* CellEditing::anchor()
{
    anchor_->setGeometry(grid_.visualRect(grid_.currentIndex()));
    anchor_->setFont(grid_.font());
    return anchor_;
}

} // namespace pekova
