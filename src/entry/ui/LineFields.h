#pragma once

#include "classification/ui/KindBox.h"
#include "classification/ui/TypeBox.h"
#include "ledger/LedgerColumns.h"
#include "ledger/Line.h"
#include "widgets/AmountBox.h"
#include "widgets/DateBox.h"

class QGridLayout;

namespace pekova {

class FieldSequence;

/// The boxes of one ledger line, whose kind, amounts and type keep to one side. The dialog lays them out, which makes
/// them its own, and puts them into its sequence with the checks that it wants.
class LineFields : public QObject {
public:
    struct Options {
        QString dateName = u"txtDate"_s;
        QString refDateName = u"txtConfirmDate"_s;
        KindBox::Options kind;
        bool typeWithCategory = false;
        /// F12, Delete and Backspace in the type's box open its picker, and what they delete stays deleted unless a
        /// type is picked. Other keys that type nothing do nothing there, but those that leave it.
        bool typeDeletionPicks = false;
        /// An amount gives a line without a kind the undefined one.
        bool amountFillsKind = true;
        /// A reference, detail or comment that is too long is cut once it is entered, with a message. Otherwise its box
        /// takes no more.
        bool cutsLongTexts = false;
        /// A type chosen by Enter or by the mouse moves on to the next box. Otherwise the type's box keeps the focus
        /// until the user moves on.
        bool typeChoiceMovesOn = true;
        /// The dates take no keys but digits and those that edit or leave a date.
        bool datesTakeOnlyDateKeys = false;
        /// A date shows as dd/MM/yy, the caret at its end, while its box has the focus.
        bool datesFocusShortYear = false;
        /// The kind, the dates and the amounts carry buttons for the kind's picker, the calendar and the calculator.
        /// Without them a double click still opens the kind's picker and the calculator, and the dates have no
        /// calendar.
        bool pickerButtons = true;
    };

    /// The lists must outlive it.
    LineFields(Services services, FieldSequence& sequence, const Classification& lists, const Options& options);

    Line line() const;
    void show(const Line& line);
    void setKind(std::optional<Kind> newKind);
    AmountBox* amountBox(Side side) const { return side == Side::Income ? in : out; }

    bool checkKind();
    bool checkAmount(Side side);
    /// A blank passes.
    bool checkDate(DateBox* box, const QString& message = u"התאריך אינו חוקי"_s);
    static bool tidyText(QLineEdit* box);
    /// The same, and a text that is too long is cut, after a message in the words of the column.
    bool tidyText(QLineEdit* box, LedgerColumn column);

    KindBox* const kind;
    DateBox* const date;
    DateBox* const refDate;
    QLineEdit* const confirm;
    QLineEdit* const details;
    AmountBox* const in;
    AmountBox* const out;
    TypeBox* const type;
    QLineEdit* const comment;

private:
    bool acceptsPicked(Kind picked);
    void fitTypeTo(Side side);
    Side sideOfTypes() const;

    Services services_;
    FieldSequence& sequence_;
    const Classification& lists_;
    const bool amountFillsKind_;
    const bool typeChoiceMovesOn_;
    /// The last accepted one. An amount may turn it into a kind that the lists lack.
    std::optional<Kind> kind_;
    std::pair<Side, double> decidingAmount_;
};

/// A date box for a FieldSequence, which does the checking.
DateBox* makeEntryDateBox(Services services, const QString& name, bool takesOnlyDateKeys = false,
                          bool focusShowsShortYear = false, bool calendarButton = true);

struct FieldColumn {
    QString caption;
    QWidget* field;
    int width = 0;
    int stretch = 0;
};

/// Fields side by side under their captions, like a row of the ledger.
QGridLayout* makeFieldRow(std::initializer_list<FieldColumn> columns);

} // namespace pekova
