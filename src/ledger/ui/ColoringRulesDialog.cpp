#include "ledger/ui/ColoringRulesDialog.h"

#include "widgets/Buttons.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QCheckBox>
#include <QListWidget>

namespace pekova {

ColoringRulesDialog::ColoringRulesDialog(QWidget* parent, Prompts& prompts, ColoringRules rules)
    : Dialog(parent, u"frmColoringRules"_s, u"כללי צביעת שורות"_s), prompts_(prompts), rules_(std::move(rules)),
      list_(named<QListWidget>(u"lstActiveRules"_s)),
      up_(new NavButton(u"cmdUp"_s, u"arrow_upward"_s, u"עדיפות גבוהה יותר"_s)),
      down_(new NavButton(u"cmdDown"_s, u"arrow_downward"_s, u"עדיפות נמוכה יותר"_s))
{
    body()->addWidget(makeLabel(u"בחר בצד ימין את הקטגוריות שעל פיהן יוצגו צבעי הפקובה,  \n"
                                u"ובצד שמאל שנה בעזרת החיצים את העדיפות של כל קטגוריה :"_s));
    auto* boxes = new QVBoxLayout;
    int index = 0;
    for (const auto rule : allColoringRules)
        boxes->addWidget(makeRuleBox(rule, index++));
    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(up_);
    arrows->addWidget(down_);
    arrows->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(boxes);
    columns->addSpacing(theme::margin);
    columns->addWidget(list_, 1);
    columns->addLayout(arrows);
    body()->addLayout(columns);
    addOk(u"אישור"_s, u"cmdOk"_s);
    addCancel();

    connect(up_, &QAbstractButton::clicked, this, [this] { moveSelected(-1); });
    connect(down_, &QAbstractButton::clicked, this, [this] { moveSelected(1); });
    connect(list_, &QListWidget::currentRowChanged, this, &ColoringRulesDialog::enableArrows);
    showRules(static_cast<int>(rules_.size()) - 1);
}

QCheckBox* ColoringRulesDialog::makeRuleBox(ColoringRule rule, int index)
{
    auto* box = named<QCheckBox>(u"chkRule%1"_s.arg(index), coloringRuleCaption(rule));
    box->setChecked(std::ranges::count(rules_, rule));
    connect(box, &QCheckBox::clicked, this, [=, this] { ruleClicked(box, rule); });
    return box;
}

void ColoringRulesDialog::ruleClicked(QCheckBox* box, ColoringRule rule)
{
    const auto classifies = [](ColoringRule each) {
        return each == ColoringRule::ByKind || each == ColoringRule::ByType;
    };
    if (!box->isChecked()) {
        std::erase(rules_, rule);
    } else if (classifies(rule) && std::ranges::any_of(rules_, classifies)) {
        prompts_.warn(u"לא ניתן לסמן גם צביעה לפי סיווג וגם צביעה לפי סוג"_s);
        box->setChecked(false);
        return;
    } else {
        rules_.push_back(rule);
    }
    showRules(static_cast<int>(rules_.size()) - 1);
    list_->setFocus();
}

void ColoringRulesDialog::moveSelected(int step)
{
    const int selected = list_->currentRow();
    std::swap(rules_[selected], rules_[selected + step]);
    showRules(selected + step);
}

void ColoringRulesDialog::showRules(int selected)
{
    list_->clear();
    for (const auto rule : rules_)
        list_->addItem(coloringRuleCaption(rule));
    list_->setCurrentRow(selected);
    enableArrows();
}

void ColoringRulesDialog::enableArrows()
{
    const int selected = list_->currentRow();
    up_->setEnabled(selected > 0);
    down_->setEnabled(selected >= 0 && selected < list_->count() - 1);
}

} // namespace pekova
