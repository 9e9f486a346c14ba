#include "accounts/ui/SelectAccountDialog.h"

#include "widgets/Dialog.h"
#include "widgets/Fields.h"

#include <QListWidget>

namespace pekova {

std::optional<QString> selectAccount(QWidget* parent, const QStringList& accounts, const QString& fileDisplayName)
{
    Dialog dialog(parent, u"frmSelectAccount"_s, u"חשבונות"_s);
    auto* list = named<QListWidget>(u"List1"_s);
    dialog.body()->addWidget(list);
    // Selecting lays the rows out, and their height comes from the style sheet.
    list->ensurePolished();
    for (const QString& account : accounts)
        list->addItem(account.trimmed());
    list->setCurrentRow(0);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);

    QLabel* question = makeLabel(
        u"נמצאו %1 חשבונות.\nלאיזה מהם ברצונך לשייך את '%2'?"_s.arg(QString::number(accounts.size()), fileDisplayName));
    question->setObjectName("Label1");

    dialog.body()->addWidget(question);
    dialog.addOk();
    dialog.addCancel(u"בטל התאמה"_s);
    if (!dialog.run() || !list->currentItem())
        return std::nullopt;
    return list->currentItem()->text();
}

} // namespace pekova
