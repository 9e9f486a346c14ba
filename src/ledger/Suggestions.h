#pragma once

#include "ledger/LedgerColumns.h"

#include <QStringList>

#include <optional>

namespace pekova {

class LedgerSession;

/// Earlier texts of a column, offered while a cell is typed. The file is read once, when the first one is wanted.
class Suggestions {
public:
    Suggestions(const LedgerSession& session, LedgerColumn column) : session_(&session), column_(column) {}

    /// By the column and the user's setting.
    bool areOffered() const;
    QStringList operator()(const QString& typed);

private:
    QStringList readTexts() const;

    const LedgerSession* session_;
    LedgerColumn column_;
    std::optional<QStringList> texts_;
};

} // namespace pekova
