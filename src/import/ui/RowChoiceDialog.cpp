#include "import/ui/RowChoiceDialog.h"

#include "widgets/Dialog.h"
#include "widgets/Fields.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace pekova {

std::optional<QList<ReviewRow::Ignored>> askRowsToUpdate(QWidget* parent)
{
    Dialog dialog(parent, "frmImport_HHH_Update", "עדכון תאריך מרוכז");
    dialog.body()->addWidget(makeLabel("בחר/י אילו שורות יעודכנו:", "heading"));
    const auto add = [](QBoxLayout* layout, QAbstractButton* button, const QString& tip) {
        button->setToolTip("<p>" + tip.toHtmlEscaped() + "</p>");
        layout->addWidget(button);
        return button;
    };
    // The options stand in a frame of their own, without a caption.
    auto* frame = named<QGroupBox>("fra_Rows");
    auto* options = new QVBoxLayout(frame);
    dialog.body()->addWidget(frame);
    auto* all = add(options, named<QRadioButton>("opt_RowChecked_All", "כל ה&שורות"),
                    "כל השורות תעודכנה, בין אם מסומנות ובין שלא");
    auto* unmarked = add(options, named<QRadioButton>("opt_RowChecked_None", "&ללא סימון"),
                         "רק שורות אשר אין להן סימון,בין אם צוינה עבורן בקשה לבדיקת אסמכתאות ובין שלא, תעודכנה");
    auto* marks = new QHBoxLayout;
    options->addLayout(marks);
    auto* marked = add(marks, named<QRadioButton>("opt_RowChecked_Specific", "רק אם &מסומנות:"),
                       "רק שורות אשר מסומנות <חד''פ>, <כללי> או שניהם, תעודכנה");
    QLabel* markKey = makeLabel("(&מ)");
    markKey->setObjectName("lbl_RowChecked_Specific");
    markKey->setBuddy(marked);
    marks->addWidget(markKey);
    auto* once = add(marks, named<QCheckBox>("chkIgnore_Once", "חד &פעמי"), "<שורות המסומנות <חד''פ");
    auto* always = add(marks, named<QCheckBox>("chkIgnore_Always", "ב&כלל"), "<שורות המסומנות <כללי");
    for (QAbstractButton* box : {once, always}) {
        box->setEnabled(false);
        QObject::connect(marked, &QAbstractButton::toggled, box, [box](bool isOn) {
            box->setEnabled(isOn);
            box->setChecked(false);
        });
    }
    all->setChecked(true);
    dialog.addOk("&המשך", "cmd_Confirm")->setToolTip("KBD : <Enter> == אשר את איפיון השורות והמשך בעדכון");
    dialog.addCancel("&בטל עדכון", "cmd_Cancel")
        ->setToolTip("KBD : <Esc> == בטל את תהליך העדכון וחזור לרשימת התאריכים  ");
    if (!dialog.run())
        return {};

    QList<ReviewRow::Ignored> chosen;
    if (all->isChecked() || unmarked->isChecked())
        chosen << ReviewRow::Ignored::No;
    if (all->isChecked() || once->isChecked())
        chosen << ReviewRow::Ignored::Once;
    if (all->isChecked() || always->isChecked())
        chosen << ReviewRow::Ignored::Always;
    return chosen;
}

} // namespace pekova
