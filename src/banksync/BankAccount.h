#pragma once

#include "platform/Literals.h"

#include <QString>

namespace pekova {

class DataFile;

/// The bank and the account that a data file is bound to.
struct BankAccount {
    /// The values of `iBank` that are not places in banks().
    static constexpr int noBank = -1;
    static constexpr int workbookBank = 99;
    static inline const QString none = u"(none)"_s;

    int iBank = noBank;
    QString accountNum = none;
    QString currencyAccount = none;
    QString company = none;
    /// The file carries the bank's rows itself, whichever bank is chosen for it.
    bool isDemo = false;

    static BankAccount load(const DataFile& file);
    /// A demonstration file keeps its own bank and is never bound.
    void save(DataFile& file) const;

    bool isListedBank() const;
    bool isBound() const { return accountNum != none; }
    /// Empty for a bank that is not listed.
    QString bankKey() const;
    /// What stands over the bank's grid.
    QString caption() const;
};

} // namespace pekova
