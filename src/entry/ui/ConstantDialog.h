#pragma once

#include "entry/Constant.h"
#include "entry/ui/FieldSequence.h"
#include "entry/ui/LineFields.h"
#include "widgets/Dialog.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace pekova {

class BudgetOptions;

/// Collects and checks one recurring transaction. What is done with it is up to its caller.
class ConstantDialog : public Dialog {
public:
    enum class Mode { Add, AddFromLine, Edit };

    /// Each gives whether the dialog may close.
    struct Actions {
        std::function<bool(const Constant&)> store;
        /// Only for Edit.
        std::function<bool()> remove;
    };

    ConstantDialog(QWidget* parent, Services services, Classification lists, bool typeWithCategory, Mode mode,
                   const Constant& loaded, Actions actions);

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString header() const;
    QWidget* makeScheduleCard();
    QWidget* makeLineCard();
    QWidget* makeOptionsCard();
    void fillSequence();
    void showLoaded();

    void showEndChoice();
    void numberPayments(bool isOn);
    void followBudgetStatus(bool isBudget);
    void chooseOwnColour(int& colour, QColor usual);
    void showColours();

    bool checkCount();
    /// A text that is no step is refused, with a warning every other time.
    bool checkStep();
    bool checkAmount(Side side);
    Constant entered() const;
    bool completeSchedule(Constant& constant);
    bool checkNumbering(const Constant& constant);
    bool checkAmounts(const Line& line);

    Services services_;
    const Classification lists_;
    const Mode mode_;
    const Constant loaded_;
    const Actions actions_;
    FieldSequence sequence_;
    LineFields fields_;
    QRadioButton* byDate_;
    QRadioButton* byCount_;
    DateBox* toDate_;
    QLineEdit* count_;
    QComboBox* step_;
    QCheckBox* endOfMonth_;
    QCheckBox* confirmIncrementing_;
    QCheckBox* commentIncrementing_;
    QCheckBox* saveInDB_;
    BudgetOptions* budget_;
    QPushButton* foreButton_;
    QPushButton* backButton_;
    int foreColour_;
    int backColour_;
    QString acceptedStep_;
    bool wasStepWarned_ = false;
    /// Enter on a step that was not typed over opens the list, and Enter in the list goes on to the reference.
    bool isStepTyped_ = false;
    bool isStepListOpen_ = false;
};

} // namespace pekova
