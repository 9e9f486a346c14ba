#pragma once

#include "banksync/BankAccount.h"
#include "banksync/BankRow.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace pekova {

class Prompts;
class Settings;
struct ExportJob;

/// Asks which of several accounts is the file's; empty when the user gives up.
using AccountChooser = std::function<std::optional<QString>(const QStringList& accounts)>;

/// A bank's table in what the downloader wrote, or in a demonstration file. Errors throw Failure.
class DownloadedData {
public:
    DownloadedData(const DataFile& data, BankAccount account) : data_(data), account_(std::move(account)) {}

    const BankAccount& account() const { return account_; }
    /// Binds the ledger's file to one of the accounts, or follows the one that it has. Asks before it binds a file to
    /// another account than its own. False when none is chosen.
    bool bind(DataFile& file, Prompts& prompts, const AccountChooser& choose);
    /// The bound account's rows.
    BankRows rows(bool isInShekels) const;
    /// For the institutions that expect it, a workbook of every account's rows.
    std::optional<ExportJob> workbook(const Settings& settings) const;

private:
    QString table() const;
    QString order() const;
    QStringList accountNumbers() const;
    void readDescription();

    const DataFile& data_;
    BankAccount account_;
};

/// Moves every line of a demonstration file, and its bank's rows, by whole months. A month's last day stays the last.
void moveDemoDates(DataFile& file, int months, QDate today);

} // namespace pekova
