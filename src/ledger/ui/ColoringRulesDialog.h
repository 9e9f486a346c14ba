#pragma once

#include "core/Prompts.h"
#include "ledger/ColoringRules.h"
#include "widgets/Dialog.h"

class QCheckBox;
class QListWidget;

namespace pekova {

/// Chooses the colouring rules and their order.
class ColoringRulesDialog : public Dialog {
    Q_OBJECT

public:
    ColoringRulesDialog(QWidget* parent, Prompts& prompts, ColoringRules rules);

    const ColoringRules& rules() const { return rules_; }

private:
    QCheckBox* makeRuleBox(ColoringRule rule, int index);
    void ruleClicked(QCheckBox* box, ColoringRule rule);
    void moveSelected(int step);
    void showRules(int selected);
    void enableArrows();

    Prompts& prompts_;
    ColoringRules rules_;
    QListWidget* list_;
    QAbstractButton* up_;
    QAbstractButton* down_;
};

} // namespace pekova
