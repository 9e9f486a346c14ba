#include "entry/ui/BudgetOptions.h"

#include "core/Prompts.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QCheckBox>
#include <QGridLayout>

namespace pekova {

BudgetOptions::BudgetOptions(const Line& line)
    : budget_(named<QCheckBox>(u"chkBudgetLine"_s, u"שורת תקציב"_s)),
      imports_(named<QCheckBox>(u"chkHashavshevet"_s, u"הורדה אוטומטית של תנועות מיבוא חיצוני"_s)),
      manual_(named<QCheckBox>(u"chkManual"_s, u"הורדה אוטומטית של תנועות ידניות"_s))
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->setColumnMinimumWidth(0, theme::margin);
    grid->setColumnStretch(1, 1);
    grid->addWidget(budget_, 0, 0, 1, 2);
    grid->addWidget(imports_, 1, 1);
    grid->addWidget(manual_, 2, 1);
    setFocusProxy(budget_);

    budget_->setChecked(line.isBudget);
    imports_->setChecked(line.isBudget && line.relate == Line::reducedByImports);
    manual_->setChecked(line.isBudget && line.isAutoSubtManual);
    for (QCheckBox* way : {imports_, manual_}) {
        way->setEnabled(line.isBudget);
        connect(budget_, &QCheckBox::toggled, way, &QWidget::setEnabled);
    }
    connect(budget_, &QCheckBox::toggled, this, &BudgetOptions::budgetToggled);
}

bool BudgetOptions::isBudget() const
{
    return budget_->isChecked();
}

AutoReduction BudgetOptions::reduction() const
{
    if (imports_->isChecked())
        return AutoReduction::Imports;
    return manual_->isChecked() ? AutoReduction::ManualLines : AutoReduction::None;
}

void BudgetOptions::clearReduction()
{
    imports_->setChecked(false);
    manual_->setChecked(false);
}

bool BudgetOptions::check(Prompts& prompts)
{
    if (!imports_->isChecked() || !manual_->isChecked())
        return true;
    prompts.warn(u"לא ניתן לבחור גם הורדה אוטומטית של תנועות מיבוא חיצוני וגם הורדה אוטומטית של תנועות ידניות"_s);
    imports_->setFocus();
    return false;
}

} // namespace pekova
