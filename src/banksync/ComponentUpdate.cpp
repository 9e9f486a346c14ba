#include "banksync/ComponentUpdate.h"

#include "files/UpdateServer.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/Http.h"
#include "platform/TextFile.h"

#include <QDir>

namespace pekova {

namespace {

using namespace std::chrono_literals;

constexpr int versionsFileBytes = 2048;
constexpr auto privateProgram = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

/// Copied into each step's callback, so that nothing of it outlives a request.
struct Update {
    QObject* owner;
    Services services;
    QString component;
    std::function<void(const QString&)> finished;

    QString folder() const { return folders::userData() + u"/downloader"_s; }
    QString program() const { return folder() + u'/' + component; }
    QString versionsName() const
    {
        return u"versions%1.txt"_s.arg(component == u"cnetfx" ? u"fx"_s : component.mid(1));
    }
    QString installedVersions() const { return folder() + u'/' + versionsName(); }

    /// `fault` matters only when there is no older component to go on with.
    void finish(const QString& fault = u"קובץ חסר"_s) const
    {
        const bool isInstalled = QFile::exists(program());
        if (!isInstalled && UpdateServer(services).isConfigured())
            services.prompts.show({.text = fault, .icon = Message::Icon::Error, .title = u"תקלה"_s});
        finished(isInstalled ? program() : QString());
    }

    void fetch(const QString& name, std::chrono::seconds limit,
               std::function<void(const Update&, const QByteArray&)> next) const
    {
        httpGet(owner, {.url = UpdateServer(services).componentUrl(name), .timeLimit = limit},
                [*this, next](const std::optional<QByteArray>& body) { body ? next(*this, *body) : finish(); });
    }

    void fetchComponent(const QByteArray& versions) const
    {
        const IniFile listed(folders::work() + u"/new_versions.txt"_s);
        if (versions.size() != versionsFileBytes ||
            !guarded(services.prompts, [&] { replaceFile(listed.path(), versions); }))
            return finish();
        const QString version = listed.value(component, "version");
        if (version.size() <= 1)
            return finish(u"קובץ חסר בתוכנה"_s);
        const qint64 size = listed.value(component, "size").toLongLong();
        if (size <= 0)
            return finish(u"גודל שגוי"_s);
        if (QFile::exists(program()) && version <= IniFile(installedVersions()).value(component, "version", "0"))
            return finish();
        fetch(component + u".bin"_s, 60s, [=](const Update& update, const QByteArray& content) {
            if (content.size() != size)
                return update.finish();
            update.fetch(update.component + u".bin.sig"_s, 10s, [=](const Update& last, const QByteArray& signature) {
                guarded(last.services.prompts, [&] { last.install(versions, content, signature); });
                last.finish(u"קובץ נחוץ חסר"_s);
            });
        });
    }

    void install(const QByteArray& versions, const QByteArray& content, const QByteArray& signature) const
    {
        if (!UpdateServer(services).isSigned(content, signature))
            throw Failure(u"העדכון של תוכנת משיכת הנתונים אינו חתום כראוי, ולכן לא הותקן."_s);
        QDir().mkpath(folder());
        QFile::setPermissions(folder(), privateProgram);
        replaceFile(program(), content);
        QFile::setPermissions(program(), privateProgram);
        replaceFile(installedVersions(), versions);
    }
};

} // namespace

void updateComponent(QObject* owner, Services services, const QString& component,
                     const std::function<void(const QString&)>& finished)
{
    const Update update{owner, services, component, finished};
    if (UpdateServer(services).isConfigured())
        update.fetch(update.versionsName(), 10s, &Update::fetchComponent);
    else
        update.finish();
}

} // namespace pekova
