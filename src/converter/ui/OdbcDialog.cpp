#include "converter/ui/OdbcDialog.h"

#include "converter/ui/Controls.h"
#include "converter/ui/CountdownDialog.h"
#include "platform/Failure.h"

#include <QFileInfo>
#include <QListWidget>

namespace pekova {
namespace {

const QString restoreFailed = u"השחזור נכשל בנתיב/ים : "_s;

} // namespace

OdbcDialog::OdbcDialog(Services services, QWidget* parent)
    : Dialog(parent, u"frmManageODBC"_s, u"ODBC"_s), prompts_(services.prompts),
      backup_(odbcBackupFile(services.settings)), sources_(installedOdbcSources()), list_(named<QListWidget>("lstODBC"))
{
    for (const OdbcSource& source : sources_)
        list_->addItem(source.name);

    body()->addWidget(list_);
    QPushButton* backUpButton = addButton(u"cmdBackup"_s, u"גיבוי ODBC"_s, u"backup"_s);
    QPushButton* restoreButton = addButton(u"cmdRestore"_s, u"שחזור ODBC"_s, u"restore"_s);
    addCancel(u"סגור"_s);
    connect(backUpButton, &QPushButton::clicked, this, [this] { guarded(prompts_, [this] { backUp(); }); });
    connect(restoreButton, &QPushButton::clicked, this, [this] { guarded(prompts_, [this] { restore(); }); });
}

void OdbcDialog::backUp()
{
    if (sources_.empty())
        return complain(prompts_, u"לא נמצאו מקורות ODBC לגיבוי"_s);
    if (list_->selectedItems().isEmpty())
        return complain(prompts_, u"לא נבחר מקור ODBC לגיבוי"_s);
    const OdbcSource& chosen = sources_.at(list_->row(list_->selectedItems().first()));
    // A source removed since the list was read keeps what an earlier backup holds of it.
    const auto current = asInstalledNow(chosen);
    if (!current)
        return complain(prompts_, u"מקור ה-ODBC \"%1\" אינו מוגדר עוד במחשב זה, ולא גובה."_s.arg(chosen.name));
    OdbcBackup(backup_.local).store(*current);
    const Message copyQuestion{.text = u"האם ברצונך להעתיק את קובץ ה- ODBC גם לתיקיית הפקובהים?"_s,
                               .icon = Message::Icon::None,
                               .buttons = Message::Buttons::YesNo,
                               .title = untitled};
    if (prompts_.show(copyQuestion) != Answer::Yes)
        return;
    try {
        backup_.publish();
    } catch (const Failure& failure) {
        throw Failure(u"הגיבוי נשמר במחשב זה, אך לא הועתק לתיקיית הפקובהים.\n"_s + failure.message());
    }
}

void OdbcDialog::restore()
{
    if (!QFileInfo::exists(backup_.local)) {
        // Unlike the dialog's other words, this one reads from left to right.
        prompts_.show({.text = u"לא נמצא קובץ השחזור"_s,
                       .icon = Message::Icon::Warning,
                       .title = errorTitle,
                       .readsLeftToRight = true});
        return;
    }
    QStringList restored;
    QStringList failed;
    for (const OdbcSource& source : OdbcBackup(backup_.local).sources())
        (install(source) ? restored : failed) << source.path();

    if (!restored.isEmpty())
        tellUntitled(prompts_, u"שחזור התבצע בהצלחה לנתיב/ים : \n"_s + restored.join(u'\n'),
                     Message::Icon::Information);
    if (!failed.isEmpty())
        complain(prompts_, restoreFailed + u'\n' + failed.join(u'\n'));
    else if (restored.isEmpty())
        complain(prompts_, u"אין מקורות ODBC בקובץ השחזור"_s);
}

bool offerMissingOdbcSources(const Settings& settings, bool isUnattended)
{
    const Notice question{u"   הגדרות ה-ODBC אינן קיימות"_s, u"האם ברצונך לשחזר את הגדרות ODBC מהקובץ גיבוי ?"_s};
    for (const OdbcSource& source : OdbcBackup(odbcBackupFile(settings).local).sources()) {
        if (isInstalled(source))
            continue;
        const bool isWanted = CountdownDialog(question, nullptr, source.path()).run();
        if (isWanted && install(source))
            continue;
        if (isWanted)
            CountdownDialog({restoreFailed, source.path()}, nullptr).exec();
        if (isUnattended)
            return false;
    }
    return true;
}

} // namespace pekova
