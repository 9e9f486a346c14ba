#include "banksync/Downloader.h"

#include "banksync/ComponentUpdate.h"
#include "files/UpdateServer.h"
#include "platform/ChildProgram.h"
#include "platform/Failure.h"
#include "platform/Folders.h"

#include <QFile>

namespace pekova {

namespace {

const QString fieldSeparator = u"_-_"_s;
/// How long a downloader that is asked to close may take before it is ended.
constexpr int closeTimeLimit = 3000;
/// It is in neither group, but always takes the long command.
constexpr int mizrahi = 4;

bool bankSupportsFireFox(int bank)
{
    return QList{0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 19, 20, 21}.contains(bank);
}

bool bankUsesNetDownloader(int bank)
{
    return !QList{mizrahi, 15, 16, 17}.contains(bank);
}

} // namespace

bool bankLacksTheEngine(int bank)
{
    return QList{12, 13, 14, 18}.contains(bank);
}

QString downloaderComponent(const DownloadRequest& request)
{
    const int bank = request.account.iBank;
    if (request.options.useFireFox && (bank == mizrahi || bankSupportsFireFox(bank)))
        return u"cnetfx"_s;
    return bank == mizrahi || bankUsesNetDownloader(bank) ? u"cnet"_s : u"c"_s;
}

QStringList downloaderArguments(const DownloadRequest& request, const QString& mailbox, const QString& folder)
{
    const BankAccount& account = request.account;
    const QString bank = QString::number(account.iBank);
    const QString currency = QString::number(int(request.currency));
    const QString days = QString::number(request.options.nDays);
    if (downloaderComponent(request) == u"c") {
        const QString foreign = request.currency == Currency::Shekel ? QString() : currency + u'_';
        return {u'+' + bank + foreign, mailbox, days, account.accountNum, u'@' + folder};
    }
    const QStringList fields{"cv=2",
                             "bank=" + bank,
                             "company=" + account.company,
                             "currency=" + currency,
                             "currencyaccount=" + account.currencyAccount,
                             "window=" + mailbox,
                             "days=" + days,
                             "account=" + account.accountNum};
    const QString command = fields.join(fieldSeparator);
    if (command.split(fieldSeparator) != fields)
        throw Failure(u"פרטי החשבון השמורים בקובץ אינם תקינים. יש לאפס את נתוני החשבון ולנסות שוב."_s);
    return {command, u'@' + folder};
}

Downloader::Downloader(Services services, DownloadRequest request, std::chrono::milliseconds timeLimit)
    : services_(services), request_(std::move(request))
{
    limit_.setSingleShot(true);
    limit_.setInterval(timeLimit);
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    connect(&limit_, &QTimer::timeout, this, [this] { end(false); });
    connect(&mailbox_, &Mailbox::received, this, [this](const QString& text) {
        if (text == u"pekova OK" || text == u"pekova OK1" || text == u"pekova CLOSED")
            end(text != u"pekova CLOSED");
    });
    connect(&process_, &QProcess::finished, this, [this] {
        mailbox_.deliverPending();
        end(false);
    });
}

Downloader::~Downloader()
{
    hasEnded_ = true;
    // It is asked to close, as its window would be, so that it can put its own things away; one that does not is
    // ended.
    process_.terminate();
    if (!process_.waitForFinished(closeTimeLimit)) {
        process_.kill();
        process_.waitForFinished();
    }
    QFile::remove(dataPath());
}

QString Downloader::dataPath() const
{
    return u"%1/qez448u%2.dll"_s.arg(folders::work(), QString::number(request_.account.iBank));
}

void Downloader::start()
{
    QTimer::singleShot(0, this, [this] {
        const QString configured = services_.settings.value("programs", "Downloader").trimmed();
        if (!configured.isEmpty())
            return run(configured);
        emit progressed(u"מעדכן תוכנה"_s);
        updateComponent(this, services_, downloaderComponent(request_),
                        [this](const QString& program) { run(program); });
    });
}

void Downloader::run(const QString& program)
{
    // The update has said what went wrong.
    if (program.isEmpty() && UpdateServer(services_).isConfigured())
        return end(false);
    const bool hasStarted = guarded(services_.prompts, [&] {
        if (program.isEmpty())
            throw Failure(
                u"לא הוגדרה תוכנה למשיכת נתונים מהבנק.\nניתן לבצע את ההתאמה מקובץ אקסל של הבנק, בעזרת \"התאמה מקובץ\"."_s);
        emit starting();
        process_.setWorkingDirectory(folders::work());
        process_.start(program, downloaderArguments(request_, mailbox_.handle(), folders::work()));
        if (!process_.waitForStarted())
            ChildProgram{program}.throwCannotStart();
    });
    if (!hasStarted)
        return end(false);
    limit_.start();
    emit progressed(u"מעדכן נתונים"_s);
}

void Downloader::end(bool hasSucceeded)
{
    if (std::exchange(hasEnded_, true))
        return;
    limit_.stop();
    // One that has not answered in time is asked to close, as its window would be; the destructor ends it if it
    // lingers.
    if (!hasSucceeded)
        process_.terminate();
    hasSucceeded ? emit succeeded() : emit failed();
}

} // namespace pekova
