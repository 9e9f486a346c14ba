#pragma once

#include <QDate>

#include <optional>

namespace pekova {

class DataFile;

/// A period that ends on this day has no end.
inline const QDate openCreditEnd{2099, 1, 1};

/// A row of the credit editor, which may not be complete yet.
struct CreditDraft {
    std::optional<qint64> id;
    std::optional<double> credit;
    std::optional<QDate> startDate;
    std::optional<QDate> endDate = openCreditEnd;

    bool isComplete() const { return credit && startDate && endDate; }

    // Each reads what was typed, and throws Failure, with the draft unchanged, when it cannot be accepted.
    void setCredit(const QString& text, double mainCredit);
    void setStartDate(std::optional<QDate> date);
    void setEndDate(std::optional<QDate> date);
};

/// Stores the typed amount as a whole number, and gives that. Throws Failure when it is above a period's credit.
double storeMainCredit(DataFile& file, const QString& text, const std::vector<CreditDraft>& periods);
/// Adds or updates a complete period, and gives its id.
qint64 storeCreditPeriod(DataFile& file, const CreditDraft& period);
void deleteCreditPeriod(DataFile& file, qint64 id);
/// A main credit that was stored below zero is stored as its size.
void storeMainCreditAboveZero(DataFile& file);

} // namespace pekova
