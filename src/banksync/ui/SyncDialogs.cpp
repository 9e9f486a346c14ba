#include "banksync/ui/SyncDialogs.h"

#include "core/Amounts.h"
#include "widgets/DateBox.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>

namespace pekova {

namespace {

constexpr int mostDayDiff = 40;
constexpr int mostMonthsToMove = 1200;

/// One field, and a check that tells the user what is wrong with it.
class FieldDialog : public Dialog {
public:
    FieldDialog(QWidget* parent, const QString& name, const QString& title, const QString& label, QLineEdit* field)
        : Dialog(parent, name, title), field_(field)
    {
        addForm()->addRow(label, field);
        addOkCancel();
        field->setFocus();
        field->selectAll();
    }

    /// Also when the mouse brings the focus there.
    void selectsAllOnEntry() { field_->installEventFilter(this); }

    /// `fault` gives the empty text for a value that will do; `afterRefusal` runs once the user has read why not.
    bool ask(Prompts& prompts, const std::function<QString()>& fault, const std::function<void()>& afterRefusal = {})
    {
        isValid_ = [&] {
            const QString message = fault();
            if (!message.isEmpty()) {
                prompts.warn(message);
                if (afterRefusal)
                    afterRefusal();
            }
            return message.isEmpty();
        };
        return run();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // After the press that put the caret where it was clicked.
        if (watched == field_ && event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, field_, &QLineEdit::selectAll);
        return Dialog::eventFilter(watched, event);
    }

    void accept() override
    {
        if (isValid_())
            return Dialog::accept();
        field_->setFocus();
        field_->selectAll();
    }

private:
    QLineEdit* field_;
    std::function<bool()> isValid_;
};

} // namespace

std::optional<Repair> askRepair(QWidget* parent, const std::vector<Repair>& possible)
{
    Dialog dialog(parent, u"frmBalance"_s, u"יתרה לא תואמת"_s);
    dialog.body()->addWidget(makeLabel(
        u"היתרה בשורת האיפוס (השורה מעל הפס האדום) בפקובה אינה תואמת ליתרה בשורה המקבילה בחשבון הבנק, או שלא \n"
        " נמצאה שורה בעלת תאריך זהה לשורת האיפוס. על מנת לעבור למסך התאמת הבנק יש לבצע אחת מהפעולות הבאות: "_s,
        "notice"));
    QButtonGroup options;
    const auto add = [&](Repair repair, const char* name, const char* caption) {
        auto* option = named<QRadioButton>(name, caption);
        option->setEnabled(std::ranges::count(possible, repair) > 0);
        option->setChecked(repair == Repair::DoNothing);
        options.addButton(option, int(repair));
        dialog.body()->addWidget(option);
    };
    add(Repair::DoNothing, "optDoNothing", "תן לי לנסות להתאים את השורות באופן ידני ללא התערבות התוכנה.");
    add(Repair::BalancingLine, "optBalancingLine",
        "הוסף שורה לאיזון היתרה באופן מלאכותי על מנת לעבור למסך ההתאמה האוטומטי.");
    add(Repair::NewPekova, "optNewPekova",
        "זהו פקובה חדש  - הוסף את התנועות המופיעות בבנק אל הפקובה והתאם את תאריך השורה ההתחלתית.");
    add(Repair::PrevDay, "optPrevDay", "העבר את שורת האיפוס ליום האחרון בו היתרות היו תואמות (עד 31 ימים אחורה).");
    dialog.addOk(u"אישור"_s, u"cmdOk"_s);
    return dialog.run() ? std::optional(Repair(options.checkedId())) : std::nullopt;
}

OptionalDate askTargetDate(QWidget* parent, Services services, QDate current, QDate resetDate, QDate startDay)
{
    // A box for typing alone: no calendar, and only the keys that edit a date.
    auto* box =
        new DateBox(services, u"txtDate"_s,
                    {.calendarButton = false, .completesYear = true, .shortYear = true, .takesOnlyDateKeys = true});
    box->setDate(current);
    FieldDialog dialog(parent, u"frmSetTargetDate"_s, u"קבע תאריך התאמה"_s, u"התאם עד לתאריך:"_s, box);
    // What was typed stays in view while the user reads that it is no date.
    const bool isAccepted = dialog.ask(
        services.prompts,
        [&]() -> QString {
            if (!box->date())
                return u"התאריך אינו חוקי"_s;
            if (box->date() <= resetDate)
                return u"יש למלא תאריך מאוחר מתאריך האיפוס הנוכחי"_s;
            return box->date() >= startDay ? u"יש למלא תאריך מוקדם מ: "_s + formatDate(startDay) : QString();
        },
        [&] {
            if (!box->date())
                box->clear();
        });
    return isAccepted ? box->date() : std::nullopt;
}

std::optional<int> askMaxDayDiff(QWidget* parent, Prompts& prompts, int current)
{
    const QString range = u"על המספר להיות בין 0 ל- %1"_s.arg(mostDayDiff);
    auto* box = named<QLineEdit>(u"txtMaxDiff"_s, QString::number(current));
    FieldDialog dialog(parent, u"frmMaxDayDiffForMatch"_s, u"הבדל ימים מירבי להתאמה"_s, range, box);
    dialog.selectsAllOnEntry();
    std::optional<double> days;
    const bool isAccepted = dialog.ask(prompts, [&]() -> QString {
        days = parseAmount(box->text().trimmed());
        if (!days)
            return u"יש למלא מספר"_s;
        return *days < 0 || *days > mostDayDiff ? range : QString();
    });
    return isAccepted ? std::optional(int(roundHalfEven(*days))) : std::nullopt;
}

std::optional<int> askMonthsToMove(QWidget* parent, Prompts& prompts)
{
    auto* box = named<QLineEdit>(u"txtMonths"_s, u"1"_s);
    FieldDialog dialog(parent, u"frmMoveDates"_s, u"הזזת תאריכים"_s, u"מספר חודשים"_s, box);
    std::optional<double> months;
    const bool isAccepted = dialog.ask(prompts, [&]() -> QString {
        months = parseAmount(box->text().trimmed());
        if (box->text().isEmpty())
            return {};
        if (!months || std::abs(*months) > mostMonthsToMove)
            return u"מספר לא חוקי"_s;
        return *months != int(*months) ? u"מספר לא שלם"_s : QString();
    });
    return isAccepted && months ? std::optional(int(*months)) : std::nullopt;
}

} // namespace pekova
