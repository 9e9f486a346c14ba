#include "files/Instances.h"

#include "platform/Folders.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>

namespace pekova {
namespace {

const QString activeCaption = u"PekovaActiveProcess"_s;
/// With a mailbox's handle after it: the caption of an instance's marker, and the file by which it is found.
const QString entry = u"instance-"_s;
/// Each is followed by the sender's handle.
const QString closeRequest = u"close "_s;
const QString refusal = u"refused "_s;
constexpr int lookMilliseconds = 50;

QString entryPath(const QString& handle)
{
    return folders::runtime() + u'/' + entry + handle;
}

} // namespace

QStringList ledgerArguments(const QString& path, const QString& role)
{
    return {"0", "2", role, u'@' + path};
}

Instance::Instance(std::function<bool()> close) : alive_(entry + mailbox_.handle())
{
    replaceFile(entryPath(mailbox_.handle()), {});
    const auto receive = [this, close = std::move(close), self = mailbox_.handle()](const QString& text) {
        if (text.startsWith(refusal))
            refused_ << text.mid(refusal.size());
        else if (text.startsWith(closeRequest) && !close())
            Mailbox::send(text.mid(closeRequest.size()), refusal + self);
    };
    QObject::connect(&mailbox_, &Mailbox::received, &mailbox_, receive, Qt::QueuedConnection);
}

Instance::~Instance()
{
    QFile::remove(entryPath(mailbox_.handle()));
}

void Instance::closeOthers()
{
    refused_.clear();
    QStringList asked;
    for (const QString& name : QDir(folders::runtime()).entryList({entry + u'*'}, QDir::Files)) {
        const QString handle = name.mid(entry.size());
        if (handle != mailbox_.handle() && Mailbox::send(handle, closeRequest + mailbox_.handle()))
            asked << handle;
    }

    // A process that is killed says nothing; only its marker tells.
    const auto isSettled = [this](const QString& other) {
        return refused_.contains(other) || !Marker::exists(entry + other);
    };
    while (!std::ranges::all_of(asked, isSettled)) {
        QEventLoop waiting;
        QTimer::singleShot(lookMilliseconds, &waiting, &QEventLoop::quit);
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

MainInstance::MainInstance(std::function<bool()> close) : Instance(std::move(close)), active_(activeCaption) {}

bool MainInstance::anyRuns()
{
    return Marker::exists(activeCaption);
}

} // namespace pekova
