#pragma once

#include "platform/Mailbox.h"
#include "platform/Marker.h"

#include <QSet>

#include <functional>

namespace pekova {

/// The command line that opens a file as a ledger, for writing when its lock is free.
QStringList ledgerArguments(const QString& path, const QString& role = QStringLiteral("normal"));

/// A process that the command "exit" of any other can ask to close.
class Instance {
public:
    /// `close` closes this process's window as its user would, and says whether it did.
    explicit Instance(std::function<bool()> close);
    ~Instance();

    /// Asks all other instances to close, and waits until each has ended or refused.
    void closeOthers();

private:
    Mailbox mailbox_;
    Marker alive_;
    QSet<QString> refused_;
};

/// Held by a process from when its ledger or report is up. The opening window ends when it sees one.
class MainInstance : public Instance {
public:
    explicit MainInstance(std::function<bool()> close);

    static bool anyRuns();
    bool isLast() const { return !active_.hasCompany(); }

private:
    Marker active_;
};

} // namespace pekova
