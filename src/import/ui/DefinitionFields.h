#pragma once

#include "classification/Classification.h"
#include "import/ui/FilterValueBox.h"
#include "import/ui/SidePanel.h"

class QLineEdit;

namespace pekova {

/// Everything of a definition that is typed or ticked; the columns belong to the mapping window.
class DefinitionFields : public QWidget {
    Q_OBJECT

public:
    explicit DefinitionFields(Classification lists);

    /// Chosen: a stored definition, which shows a type on each side (SidePanel::showSide).
    void showDefinition(const ImportDefinition& definition, bool isChosen = false);
    /// The given definition, with what the fields hold.
    ImportDefinition read(ImportDefinition definition) const;
    QLineEdit& fileNameBox() const { return *fileName_; }
    /// As the list's mark shows it, which is no edit of the fields.
    void showSingleUse(bool isSingleUse);

    /// What keeps the definition from being saved, in the order to tell it; none when it may be saved. Only the
    /// rule of single use and new references lets the checks go on, so there are at most two.
    std::vector<FieldFault> faults() const;
    /// A rule that only saving applies.
    std::optional<FieldFault> singleUseBudgetFault() const;

signals:
    /// Whenever a field changes, also from the program and back to what it was.
    void edited();

private:
    QLayout* makeIdentityFields();
    QLayout* makeOptions();
    void cardTypeChosen();
    std::optional<FieldFault> identityFault() const;
    std::optional<FieldFault> sidesFault() const;

    const Classification lists_;
    SidePanel* income_;
    SidePanel* expense_;
    QLineEdit* fileName_;
    QLineEdit* fileDesc_;
    QLineEdit* account_;
    QComboBox* cardType_;
    QWidget* paymentRow_;
    QLineEdit* paymentDays_;
    std::array<QComboBox*, 2> filterTypes_;
    std::array<FilterValueBox*, 2> filterValues_;
    QCheckBox* singleUse_;
    QCheckBox* newOnly_;
    QCheckBox* newAmount_;
    QCheckBox* newDate_;
    QCheckBox* reducesBudgets_;
    QCheckBox* movesOn_;
};

} // namespace pekova
