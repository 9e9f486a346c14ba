#include "ledger/ui/NoResetLineDialog.h"

#include "widgets/DateBox.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"

#include <QFocusEvent>
#include <QRadioButton>

namespace pekova {
namespace {

/// Entering the date box means the user is choosing a date: the date option is chosen, and OK waits for a valid one.
class ChooseDateOnEntry : public QObject {
public:
    ChooseDateOnEntry(QRadioButton* byDate, std::function<void()> recheck, QObject* parent)
        : QObject(parent), byDate_(byDate), recheck_(std::move(recheck))
    {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Coming back to this window from another one is no new entry.
        if (event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
            byDate_->setChecked(true);
            recheck_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QRadioButton* byDate_;
    std::function<void()> recheck_;
};

} // namespace

std::optional<ResetChoice> askResetLine(QWidget* parent, Services services)
{
    Dialog dialog(parent, u"frmNoIpus"_s, u"שורת איפוס"_s);
    dialog.body()->addWidget(makeLabel(u"מערכת הפקובה לא מצאה שורת איפוס בקובץ הפקובה שבחרת. \n"
                                       u"יש לבחור תאריך משוער בו נעשה איפוס אחרון מול חשבון הבנק.\n"
                                       u"אם לא תבחר תאריך, שורת האיפוס תעבור לשורה הראשונה בפקובה."_s));
    auto* firstLine = named<QRadioButton>(u"opt1stLine"_s, u"השורה הראשונה בפקובה"_s);
    auto* byDate = named<QRadioButton>(u"optDate"_s, u"תאריך"_s);
    auto* date = new DateBox(services, u"txtDate"_s, {.calendarTitle = u"תאריך"_s});
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(byDate);
    dateRow->addWidget(date);
    dateRow->addStretch();
    dialog.body()->addWidget(firstLine);
    dialog.body()->addLayout(dateRow);

    QPushButton* ok = dialog.addOk();
    ok->setEnabled(false);
    const auto checkDate = [=] { ok->setEnabled(date->date().has_value()); };
    QObject::connect(firstLine, &QRadioButton::toggled, ok, [=](bool chosen) {
        if (chosen)
            ok->setEnabled(true);
    });
    QObject::connect(byDate, &QRadioButton::clicked, date, [=] { date->setFocus(Qt::OtherFocusReason); });
    date->installEventFilter(new ChooseDateOnEntry(byDate, checkDate, date));
    QObject::connect(date, &QLineEdit::textChanged, ok, checkDate);
    if (!dialog.run())
        return {};
    return ResetChoice{firstLine->isChecked() ? std::nullopt : date->date()};
}

} // namespace pekova
