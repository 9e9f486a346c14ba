#include "ledger/ui/NoResetLineDialog.h"

#include "widgets/DateBox.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"

#include <QRadioButton>

namespace pekova {

std::optional<ResetChoice> askResetLine(QWidget* parent, Services services)
{
    Dialog dialog(parent, u"frmNoIpus"_s, u"שורת איפוס"_s);
    dialog.body()->addWidget(makeLabel(u"מערכת הפקובה לא מצאה שורת איפוס בקובץ הפקובה שבחרת.\n"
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
    const auto enableOk = [=] { ok->setEnabled(firstLine->isChecked() || (byDate->isChecked() && date->date())); };
    enableOk();
    QObject::connect(firstLine, &QRadioButton::toggled, ok, enableOk);
    QObject::connect(byDate, &QRadioButton::clicked, date, qOverload<>(&QWidget::setFocus));
    QObject::connect(date, &QLineEdit::textChanged, ok, [=] {
        byDate->setChecked(true);
        enableOk();
    });
    if (!dialog.run())
        return {};
    return ResetChoice{firstLine->isChecked() ? std::nullopt : date->date()};
}

} // namespace pekova
