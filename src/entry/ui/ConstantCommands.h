#pragma once

#include "ledger/Line.h"

#include <QSet>

class QWidget;

namespace pekova {

class LedgerSession;

// The commands on recurring transactions. They may throw Failure. `filePath` heads a print of their list.

void addConstantTransactionsClicked(QWidget* parent, LedgerSession& session);
/// Starts from a ledger line.
void addFromPekovaTransaction(QWidget* parent, LedgerSession& session, LineRef line);
/// Each shows the list again after every change, until the user closes it.
void editConstantTransactionsClicked(QWidget* parent, LedgerSession& session, const QString& filePath);
void extendConstantTransactionsClicked(QWidget* parent, LedgerSession& session, const QString& filePath);
/// The numbers that the user ticked, never none; empty when the list was closed.
std::optional<QSet<qint64>> chooseConstantsToFilter(QWidget* parent, const LedgerSession& session,
                                                    const QString& filePath, const QSet<qint64>& ticked);

} // namespace pekova
