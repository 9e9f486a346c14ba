#include "converter/Configuration.h"

#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/SystemReason.h"
#include "platform/TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pekova {
namespace {

const QString configName = QString::fromLatin1(JobFile::fileName);

/// A copy keeps the time of its original, as a copy on the users' other computers does, so that copies that are
/// alike also show the same time.
void copyWithTime(const QString& from, const QString& to)
{
    const QDateTime changed = QFileInfo(from).lastModified();
    replaceFile(to, readFile(from));
    QFile copy(to);
    if (copy.open(QIODevice::Append))
        copy.setFileTime(changed, QFileDevice::FileModificationTime);
}

} // namespace

void complain(Prompts& prompts, const QString& text)
{
    prompts.show({.text = text, .icon = Message::Icon::Warning, .title = errorTitle});
}

void notePlainly(Prompts& prompts, const QString& text)
{
    prompts.show({.text = text, .icon = Message::Icon::None, .title = errorTitle});
}

void tellUntitled(Prompts& prompts, const QString& text, Message::Icon icon)
{
    prompts.show({.text = text, .icon = icon, .title = untitled});
}

bool SharedFile::hasSharedFolder() const
{
    return QFileInfo(shared).dir().exists();
}

void SharedFile::publish() const
{
    copyWithTime(local, shared);
}

SharedFile sharedFile(const Settings& settings, const QString& localName, const QString& sharedName)
{
    return {settings.pathOf(localName), withSeparator(settings.dataFolder()) + sharedName};
}

SharedFile odbcBackupFile(const Settings& settings)
{
    return sharedFile(settings, u"Pekova-ODBC.ini"_s, u"pekova-odbc.ini"_s);
}

Configuration::Configuration(Services services)
    : services_(services), file_(sharedFile(services.settings, configName, configName))
{
    services.settings.adoptInstalled(configName);
    keepsSharedCopy_ = JobFile(file_.local).keepsSharedCopy();
}

void Configuration::offerSharedCopy()
{
    if (!keepsSharedCopy_ || !QFileInfo::exists(file_.local))
        return;
    if (!file_.hasSharedFolder())
        complain(services_.prompts, u"לא נמצאה תיקיית המקור לסנכרון , לא התבצעה בדיקת סינכרון"_s);
    else if (QFileInfo shared(file_.shared);
             shared.exists() && shared.lastModified() != QFileInfo(file_.local).lastModified())
        askToSync(u"קיימים הבדלים בין קובץ תצורה מקומי לבין קובץ תצורה משותף, האם ברצונך לסנכרן מקובץ תצורה משותף?"_s);
}

std::optional<JobList> Configuration::loadConfiguration()
{
    if (!QFileInfo::exists(file_.local)) {
        keepsSharedCopy_ = true;
        if (!QFileInfo::exists(file_.shared))
            return {};
        askToSync(u"לא נמצא קובץ תצורה מקומי, האם ברצונך לסנכרן מקובץ תצורה משותף?"_s);
    }
    JobFile file(file_.local);
    if (!file.hasKnownForm())
        return {};
    JobList list = file.load();
    settleTargetFolder(list.targetFolder);
    if (list.jobs.empty())
        notePlainly(services_.prompts, u":לא נמצאו שמות קבצים בקובץ התצורה ב\n%1"_s.arg(shownPath(file_.local)));
    return list;
}

void Configuration::save(const JobList& list)
{
    JobFile(file_.local).save(list);
    keepsSharedCopy_ = list.saveInPekovaimFolder;
    if (!keepsSharedCopy_)
        return;
    // The local copy is saved by now, whatever becomes of the shared one.
    if (file_.hasSharedFolder()) {
        guarded(services_.prompts, [this] {
            try {
                file_.publish();
            } catch (const Failure& failure) {
                throw Failure(u"ההגדרות נשמרו במחשב זה, אך לא סונכרנו לתיקיית הפקובהים.\n"_s + failure.message());
            }
        });
    } else
        complain(services_.prompts, u"לא נמצאה תיקיית היעד של סנכרון , קובץ ההגדרות לא סונכרן"_s);
}

void Configuration::askToSync(const QString& question)
{
    const Message message{question, Message::Icon::Question, Message::Buttons::YesNo, {}, u"סנכרן קובץ תצורה"_s};
    if (services_.prompts.show(message) != Answer::Yes)
        return;
    guarded(services_.prompts, [this] {
        try {
            copyWithTime(file_.shared, file_.local);
        } catch (const Failure& failure) {
            throw Failure(u"ההגדרות לא סונכרנו מקובץ התצורה המשותף, וההגדרות המקומיות נשארו כשהיו.\n"_s +
                          failure.message());
        }
    });
}

void Configuration::settleTargetFolder(QString& folder)
{
    if (folder.isEmpty()) {
        notePlainly(services_.prompts, u":לא נמצא שם תיקית היעד בקובץ התצורה ב\n%1"_s.arg(shownPath(file_.local)));
        folder = QDir::homePath();
    }
    folder = withSeparator(folder);
    if (QDir(folder).exists())
        return;
    const Message question{u"תיקיית היעד : \n%1\nאינה קיימת, האם ליצור?"_s.arg(shownPath(folder)),
                           Message::Icon::None,
                           Message::Buttons::YesNo,
                           {},
                           errorTitle};
    if (services_.prompts.show(question) != Answer::Yes || QDir().mkdir(folder))
        return;
    // The folder above it is the usual reason; another one is said as well, so that the failure is not passed over.
    const QString refusal = u"לא ניתן ליצור את התיקייה"_s;
    const bool hasParent = QFileInfo(QDir::cleanPath(folder)).dir().exists();
    notePlainly(services_.prompts, hasParent ? refusal + u'\n' + systemReason() : refusal);
}

} // namespace pekova
