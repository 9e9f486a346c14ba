#pragma once

#include "import/ImportDefinition.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace pekova {

struct Classification;
class KindBox;

/// What is wrong with a definition, and the field to mend it in.
struct FieldFault {
    QString message;
    QWidget* field = nullptr;
};

/// The fields of a definition's incomes, or of its expenses.
class SidePanel : public QGroupBox {
    Q_OBJECT

public:
    /// The lists must outlive the panel.
    SidePanel(Side side, const Classification& lists);

    /// A stored definition that is chosen shows a type even when its own is no longer one of the list: the first.
    void showSide(const ImportSide& side, bool isChosen = false);
    void readInto(ImportSide& side) const;
    QCheckBox& importBox() const { return *isImported_; }
    void setReducesBudgets(bool reduces) { reducesBudgets_ = reduces; }
    void openBudgetKind(bool isOpen);

    // A side that is not imported has no faults.
    std::optional<FieldFault> kindFault() const;
    std::optional<FieldFault> typeFault() const;
    std::optional<FieldFault> budgetKindFault() const;

signals:
    /// A highlight was chosen in the colour dialog.
    void colourChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString bySide(const char* income, const char* expense) const { return side_ == Side::Income ? income : expense; }
    void fillTypes(const Classification& lists);
    void setColour(int colour);
    void enableFields();
    std::optional<FieldFault> faultOf(KindBox& box, const QString& whenEmpty) const;

    const Side side_;
    int colour_ = -1;
    bool reducesBudgets_ = false;
    bool wasKindEmpty_ = false;
    QCheckBox* isImported_;
    KindBox* kind_;
    QComboBox* type_;
    QPushButton* colourButton_;
    QCheckBox* byDate_;
    QLineEdit* summaryDetail_;
    QCheckBox* byDetail_;
    KindBox* budgetKind_;
};

} // namespace pekova
