#pragma once

#include "accounts/Currency.h"
#include "banksync/BankAccount.h"
#include "banksync/SyncOptions.h"
#include "core/Services.h"
#include "platform/Mailbox.h"

#include <QProcess>
#include <QTimer>

namespace pekova {

struct DownloadRequest {
    BankAccount account;
    SyncOptions options;
    Currency currency = Currency::Shekel;
};

/// The banks whose downloader has no browser engine: choosing one runs without it, whatever the option says.
bool bankLacksTheEngine(int bank);
/// Which build of the downloader serves the bank: "c", "cnet" or "cnetfx".
QString downloaderComponent(const DownloadRequest& request);
/// Throws Failure for a value that would pass for another field.
QStringList downloaderArguments(const DownloadRequest& request, const QString& mailbox, const QString& folder);

/// One run of the outside program that fetches a bank's transactions; see docs/downloader.md. Destroying it ends the
/// program and deletes what it fetched.
class Downloader : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds usualTimeLimit{1700};

    Downloader(Services services, DownloadRequest request, std::chrono::milliseconds timeLimit = usualTimeLimit);
    ~Downloader() override;

    /// Exactly one of `succeeded` and `failed` follows, never before this returns.
    void start();
    QString dataPath() const;

signals:
    void progressed(const QString& caption);
    /// The program is found and about to be started: the engine for this run is settled.
    void starting();
    void succeeded();
    void failed();

private:
    void run(const QString& program);
    void end(bool hasSucceeded);

    Services services_;
    DownloadRequest request_;
    Mailbox mailbox_;
    QTimer limit_;
    QProcess process_;
    bool hasEnded_ = false;
};

} // namespace pekova
