#include "widgets/AboutDialog.h"

#include "widgets/Dialog.h"
#include "widgets/Fields.h"
#include "widgets/Icons.h"

namespace pekova {

void showAbout(QWidget* parent, const QString& version)
{
    Dialog dialog(parent, "frmAbout", "אודות");
    auto* logo = new QLabel;
    logo->setPixmap(applicationIcon().pixmap(64));
    QLabel* versionLine = makeLabel("גרסה: " + version, "muted");
    versionLine->setObjectName("spnVer");
    dialog.body()->setContentsMargins(48, 28, 48, 24);
    for (QLabel* line :
         {logo, makeLabel("פקובה מזומנים", "title"), makeLabel("ניהול תזרים המזומנים של העסק והבית"), versionLine})
        dialog.body()->addWidget(line, 0, Qt::AlignHCenter);
    dialog.addOk("סגור", "cmdClose");
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
    dialog.exec();
}

} // namespace pekova
