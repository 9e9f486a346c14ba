#include "files/ui/FolderConfigurationDialog.h"

#include "files/GeneralSettings.h"
#include "platform/Folders.h"
#include "widgets/Choosers.h"
#include "widgets/Fields.h"

#include <QDir>

namespace pekova {
namespace {

const QString messageTitle = u"פקובה מזומנים הודעת מערכת"_s;

QString folderIn(const QLineEdit* box)
{
    const QString folder = QDir::cleanPath(box->text().trimmed());
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

bool isSameFolder(const QString& first, const QString& second)
{
    return first.compare(second, Qt::CaseInsensitive) == 0 ||
           (!first.isEmpty() && !second.isEmpty() && isSameFile(first, second));
}

} // namespace

FolderConfigurationDialog::FolderConfigurationDialog(QWidget* parent, Services services)
    : Dialog(parent, "frmFolderConfiguration", "מיקום קבצים"), services_(services)
{
    QFormLayout* form = addForm();
    dataFolder_ = addFolder(form, "תיקיית ברירת מחדל :", "txtDefaultFolder", "dfltFolder");
    backupFolder_ = addFolder(form, " תיקיית ארכיון :", "txtBkpFolder", "bkpFolder");
    addOk();
    // The close box always closes; the button asks for two folders first.
    connect(addButton("cmdCancel", "ביטול"), &QPushButton::clicked, this, [this] {
        if (bothAreGiven())
            reject();
    });
    connect(addSideButton("CommandConvert", "המר מפקובה 2003", "upgrade"), &QPushButton::clicked, this, [this] {
        convertRequested_ = true;
        reject();
    });
}

QLineEdit* FolderConfigurationDialog::addFolder(QFormLayout* form, const QString& label, const QString& name,
                                                const QString& key)
{
    QLineEdit* box = makePathBox(name, services_.settings.value("misc", key));
    box->setMinimumWidth(420);
    connect(addBoxButton(box, name + "Browse", "folder_open", "עיון"), &QAction::triggered, this, [this, box] {
        if (const auto folder = chooseFolder(this, box->text())) {
            box->setText(*folder);
            box->setText(folderIn(box));
        }
    });
    form->addRow(label, box);
    return box;
}

bool FolderConfigurationDialog::refuse(const QString& reason, QLineEdit* box)
{
    services_.prompts.show({.text = reason, .icon = Message::Icon::Warning, .title = messageTitle});
    box->setFocus();
    return false;
}

bool FolderConfigurationDialog::bothAreGiven()
{
    if (folderIn(dataFolder_).isEmpty())
        return refuse("יש לבחור תיקיית ברירת מחדל", dataFolder_);
    if (folderIn(backupFolder_).isEmpty())
        return refuse("יש לבחור תיקיית ארכיון", backupFolder_);
    return true;
}

bool FolderConfigurationDialog::makeFolder(QLineEdit* box, const QString& missing)
{
    const QString folder = folderIn(box);
    if (isValidFolderName(folder)) {
        if (QFileInfo(folder).isDir())
            return true;
        const Message question{.text = missing + "\nהאם ברצונך ליצור את התיקייה ?",
                               .icon = Message::Icon::None,
                               .buttons = Message::Buttons::YesNo,
                               .title = messageTitle};
        if (services_.prompts.show(question) != Answer::Yes) {
            box->setFocus();
            return false;
        }
        if (QDir().mkpath(folder))
            return true;
    }
    // Unlike the refusals above, this one carries the program's usual title.
    services_.prompts.warn("שגיאה בתיקיית ברירת מחדל או ארכיון , יש להגדיר תיקייה אחרת");
    box->setFocus();
    return false;
}

void FolderConfigurationDialog::accept()
{
    if (isSameFolder(folderIn(dataFolder_), folderIn(backupFolder_))) {
        refuse("תיקיית הארכיון צריכה להיות שונה מתיקיית ברירת המחדל", backupFolder_);
        return;
    }
    if (!bothAreGiven() || !makeFolder(dataFolder_, "תיקיית ברירת המחדל אינה קיימת") ||
        !makeFolder(backupFolder_, "תיקיית הארכיון אינה קיימת"))
        return;
    guarded(services_.prompts, [this] {
        services_.settings.setValues("misc",
                                     {{"dfltFolder", folderIn(dataFolder_)}, {"bkpFolder", folderIn(backupFolder_)}});
        Dialog::accept();
    });
}

} // namespace pekova
