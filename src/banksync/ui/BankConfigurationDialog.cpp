#include "banksync/ui/BankConfigurationDialog.h"

#include "banksync/BankAccount.h"
#include "banksync/SyncOptions.h"
#include "core/Amounts.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace pekova {

namespace {

/// Writes into the options as they are changed.
class BankConfigurationDialog : public Dialog {
public:
    BankConfigurationDialog(QWidget* parent, Prompts& prompts, SyncOptions& options, const BankAccount& account)
        : Dialog(parent, u"frmBankConfiguration"_s, u"הגדרות התאמת בנק"_s), prompts_(prompts)
    {
        QLabel* number = makeLabel(
            u"מספר חשבון למשיכה : %1  "_s.arg(account.isBound() ? account.accountNum : u"לא קיים"_s), "heading");
        number->setObjectName(u"lblBankAccount"_s);
        body()->addWidget(number);
        addTick("chkIsAuto", "משיכת נתונים אוטומטית", options.isAuto);
        QFormLayout* form = addForm();
        addNumber(form, "txtNDays", "מספר הימים למשיכה :", {&options.nDays, 10, 90});
        addNumber(form, "txtNDigitsForConfirmComparison",
                  "מספר ספרות להשוואת אסמכתאות :", {&options.nDigitsForConfirmComparison, 3, 8});
        addNumber(form, "txtMaxDayDiffForMatch", "הבדל ימים מירבי להתאמה : ", {&options.maxDayDiffForMatch, 0, 40});
        addTick("chkFindMatchesAutomatically", "מצא התאמות אוטומטי", options.findMatchesAutomatically);
        addTick("CheckShowConfirmedFix", "הצג מותאמות במצב התאמה", options.confirmedFix);
        addTick("chkFireFox", "השתמש בפיירפוקס", options.useFireFox);
        addTick("chkKelvoNoRunningC", "פתיחה ישירה של חלון משיכת הנתונים", options.useKelvoRunC, TickedMeans::Off);
        addTick("chkLogC", "צור קובץ דיווח שגיאות", options.logsErrors);
        addTick("ChkBrivant", "השתמש במנגנון עדכון אל כשל", options.useBrivant);
        addOk(u"אישור"_s, u"cmdOk"_s);
        addCancel();
    }

    void accept() override
    {
        // OK checks every box, so the check of the box that it took the focus from is not made again; and a box
        // refused and not typed in since has already been reported.
        leftBox_ = nullptr;
        if (refusedBox_)
            return refusedBox_->setFocus();
        if (std::ranges::all_of(numbers_, [this](const auto& entry) { return take(entry.first); }))
            Dialog::accept();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && isVisible() && !isChecking_ &&
            isLeavingField(*static_cast<QFocusEvent*>(event))) {
            if (auto* box = qobject_cast<QLineEdit*>(watched)) {
                leftBox_ = box;
                QMetaObject::invokeMethod(
                    this,
                    [this, box] {
                        if (std::exchange(leftBox_, nullptr) == box && isVisible())
                            take(box);
                    },
                    Qt::QueuedConnection);
            }
        }
        return Dialog::eventFilter(watched, event);
    }

private:
    enum class TickedMeans { On, Off };

    struct Number {
        int* value;
        int least;
        int most;
    };

    void addTick(const char* name, const char* caption, bool& value, TickedMeans meaning = TickedMeans::On)
    {
        const bool ticked = meaning == TickedMeans::On;
        auto* box = named<QCheckBox>(name, caption);
        box->setChecked(value == ticked);
        connect(box, &QCheckBox::toggled, this, [&value, ticked](bool isOn) { value = isOn == ticked; });
        body()->addWidget(box);
    }

    void addNumber(QFormLayout* form, const char* name, const char* label, Number number)
    {
        auto* box = named<QLineEdit>(name, QString::number(*number.value));
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this, box] {
            if (refusedBox_ == box)
                refusedBox_ = nullptr;
        });
        numbers_[box] = number;
        form->addRow(label, box);
    }

    /// A wrong text is reported and emptied, and its box gets the focus.
    bool take(QLineEdit* box)
    {
        const Number& number = numbers_.at(box);
        const auto typed = parseAmount(box->text().trimmed());
        if (typed && *typed >= number.least && *typed <= number.most) {
            *number.value = int(roundHalfEven(*typed));
            if (refusedBox_ == box)
                refusedBox_ = nullptr;
            return true;
        }
        refusedBox_ = box;
        const QScopedValueRollback checking(isChecking_, true);
        prompts_.warn((typed ? u"על המספר להיות בין %1 ל-%2"_s : u"יש להכניס מספר בין %1 ל-%2"_s)
                          .arg(number.least)
                          .arg(number.most));
        box->clear();
        box->setFocus();
        return false;
    }

    Prompts& prompts_;
    std::map<QLineEdit*, Number> numbers_;
    bool isChecking_ = false;
    /// The box whose check waits for the focus to settle.
    QLineEdit* leftBox_ = nullptr;
    QLineEdit* refusedBox_ = nullptr;
};

} // namespace

bool showBankConfiguration(QWidget* parent, Services services, DataFile& file)
{
    SyncOptions options = SyncOptions::load(file, services.settings);
    if (!BankConfigurationDialog(parent, services.prompts, options, BankAccount::load(file)).run())
        return false;
    options.save(file, services.settings);
    return true;
}

} // namespace pekova
