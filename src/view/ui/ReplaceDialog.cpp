#include "view/ui/ReplaceDialog.h"

#include "view/ui/SearchField.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>

namespace pekova {

ReplaceDialog::ReplaceDialog(QWidget* parent, const SearchContext& context)
    : SearchDialog(parent, u"frmReplace"_s, u"חיפוש והחלפה"_s, context),
      to_(new SearchField(u"txtTo"_s, context.session))
{
    form_->addRow(u"החלף ב:"_s, to_);
    {
        // On a kind or a type the box starts empty, while the search text stays for the buttons and the next search.
        const QSignalBlocker keepsSearchText(what_);
        addLedgerOptions(isEditableColumn);
        if (chosenColumn() == LedgerColumn::Kind)
            what_->setText({});
    }
    connect(addButton(u"uctlReplace"_s, u"החלף"_s, u"find_replace"_s), &QPushButton::clicked, this,
            [this] { replace(replaceOne); });
    connect(addButton(u"uctlReplaceAll"_s, u"החלף הכל"_s, u"done_all"_s), &QPushButton::clicked, this,
            [this] { replace(replaceAll); });
}

void ReplaceDialog::showColumn()
{
    SearchDialog::showColumn();
    const LedgerColumn column = *chosenColumn();
    for (SearchField* field : {what_, to_}) {
        field->setContent(searchedColumn(column).content);
        field->setTextDirection(isRightToLeftColumn(column) ? Qt::RightToLeft : Qt::LeftToRight);
    }
    // The dates of history are not replaced wholesale.
    onlyBelowReset_->setEnabled(column != LedgerColumn::Date);
    if (column == LedgerColumn::Date)
        onlyBelowReset_->setChecked(true);
}

void ReplaceDialog::searchCancelled()
{
    parentWidget()->activateWindow();
}

void ReplaceDialog::matchFound(const SearchTarget& target)
{
    focusGrid(target);
}

void ReplaceDialog::focusGrid(const SearchTarget& target)
{
    parentWidget()->activateWindow();
    target.view->setFocus();
}

void ReplaceDialog::replace(ReplaceResult (*operation)(LedgerSession&, const Replacement&))
{
    tidyFields();
    const GridPlace before = context_.main.grid->cursor();
    QScrollBar& scroll = *context_.main.view->verticalScrollBar();
    const int topBefore = scroll.value();
    const ReplaceResult result =
        operation(*context_.session, {*chosenColumn(), what_->text(), to_->text(), what_->typeNum(), to_->typeNum(),
                                      onlyBelowReset_->isChecked()});
    if (context_.main.grid->cursor() != before)
        followCursor(context_.main, Direction::Forward);
    // Replace-all leaves the grid showing the rows it showed, wherever its walk ended.
    if (operation == replaceAll)
        scroll.setValue(topBefore);
    // After a replacement the user goes on in the ledger, while the dialog stays open.
    if (result == ReplaceResult::Done || result == ReplaceResult::SparedHistory)
        focusGrid(context_.main);
    switch (result) {
    case ReplaceResult::SparedHistory:
        onlyBelowReset_->setChecked(true);
        break;
    case ReplaceResult::Cancelled:
        close();
        break;
    case ReplaceResult::BothAreWrong:
        to_->setText({});
        [[fallthrough]];
    case ReplaceResult::WhatIsWrong:
        what_->setText({});
        [[fallthrough]];
    case ReplaceResult::WhatIsMissing:
        what_->takeFocus();
        break;
    case ReplaceResult::ToIsMissing:
        to_->takeFocus();
        break;
    case ReplaceResult::Done:
    case ReplaceResult::Refused:
        break;
    }
}

} // namespace pekova
