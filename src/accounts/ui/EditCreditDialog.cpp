#include "accounts/ui/EditCreditDialog.h"

#include "accounts/CreditLines.h"
#include "accounts/ui/CreditPeriodsGrid.h"
#include "core/Amounts.h"
#include "platform/Failure.h"
#include "widgets/Buttons.h"
#include "widgets/Fields.h"

namespace pekova {

EditCreditDialog::EditCreditDialog(QWidget* parent, Services services, DataFile& file)
    : Dialog(parent, u"frmEditCredit"_s, u"עריכת מסגרות אשראי"_s), services_(services), file_(file),
      storedMainCredit_(CreditLines::load(file).mainCredit),
      mainCredit_(named<QLineEdit>(u"txtCreditA"_s, formatWholeSum(storedMainCredit_))),
      grid_(new CreditPeriodsGrid(services, file,
                                  [this] { return parseAmount(mainCredit_->text()).value_or(storedMainCredit_); }))
{
    body()->addLayout(makeMainCreditRow());
    body()->addWidget(makeLabel(u"מסגרת ב' :"_s));
    body()->addWidget(grid_, 1);

    QPushButton* add = addSideButton(u"cmdAdd"_s, u"הוסף"_s, u"add"_s);
    QPushButton* remove = addSideButton(u"cmdDelete"_s, u"מחק"_s, u"delete"_s);
    addCancel(u"סגור"_s, u"cmdClose"_s);
    connect(add, &QPushButton::clicked, grid_, &CreditPeriodsGrid::addPeriod);
    connect(remove, &QPushButton::clicked, grid_, &CreditPeriodsGrid::deletePeriod);
    const auto showState = [this, remove] { remove->setEnabled(grid_->canDelete()); };
    connect(grid_, &CreditPeriodsGrid::stateChanged, remove, showState);
    showState();
    resize(460, 400);
}

QLayout* EditCreditDialog::makeMainCreditRow()
{
    QPushButton* update = makeButton(u"cmdUpdateCreditA"_s, u"עדכן"_s, u"check"_s);
    connect(update, &QPushButton::clicked, this, &EditCreditDialog::updateMainCredit);
    connect(mainCredit_, &QLineEdit::returnPressed, this, &EditCreditDialog::updateMainCredit);

    auto* row = new QHBoxLayout;
    row->addWidget(makeLabel(u"מסגרת א' :"_s));
    row->addWidget(mainCredit_, 1);
    row->addWidget(update);
    return row;
}

void EditCreditDialog::updateMainCredit()
{
    try {
        storedMainCredit_ = storeMainCredit(file_, mainCredit_->text(), grid_->periods());
        mainCredit_->setText(formatWholeSum(storedMainCredit_));
    } catch (const Failure& refusal) {
        services_.prompts.warn(refusal.message());
        mainCredit_->setFocus();
    }
}

void EditCreditDialog::reject()
{
    if (grid_->storeTyped())
        Dialog::reject();
}

} // namespace pekova
