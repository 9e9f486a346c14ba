#include "accounts/CreditChanges.h"

#include "core/Amounts.h"
#include "core/FileDefaults.h"
#include "platform/Failure.h"

namespace pekova {

namespace {

double creditOf(const QString& text)
{
    const auto credit = parseAmount(text.trimmed());
    if (!credit)
        throw Failure(u"תקרת אשראי שגויה"_s);
    return *credit;
}

QDate required(OptionalDate date)
{
    if (!date)
        throw Failure(u"תאריך שגוי"_s);
    return *date;
}

} // namespace

void CreditDraft::setCredit(const QString& text, double mainCredit)
{
    const double typed = creditOf(text);
    if (typed < mainCredit)
        throw Failure(u"מסגרת אשראי ב' חייבת להיות גדולה או שווה למסגרת אשראי א'"_s);
    credit = std::round(typed);
}

void CreditDraft::setStartDate(OptionalDate date)
{
    if (const QDate start = required(date); endDate && start >= *endDate)
        throw Failure(u"תאריך התחלה גדול/שווה לתאריך סיום"_s);
    startDate = date;
}

void CreditDraft::setEndDate(OptionalDate date)
{
    if (const QDate end = required(date); startDate && end <= *startDate)
        throw Failure(u"תאריך סיום קטן/שווה לתאריך התחלה"_s);
    endDate = date;
}

double storeMainCredit(DataFile& file, const QString& text, const std::vector<CreditDraft>& periods)
{
    const double credit = creditOf(text);
    if (std::ranges::any_of(periods, [&](const CreditDraft& each) { return each.credit && *each.credit < credit; }))
        throw Failure(u"מסגרת אשראי א' חייבת להיות קטנה או שווה למסגרת אשראי ב'"_s);
    const double whole = std::round(credit);
    setFileDefault(file, u"Credit"_s, whole);
    return whole;
}

qint64 storeCreditPeriod(DataFile& file, const CreditDraft& period)
{
    if (!period.id)
        return file.insert("INSERT INTO credits (credit, startDate, endDate) VALUES (?, ?, ?)", period.credit,
                           period.startDate, period.endDate);
    file.exec("UPDATE credits SET credit = ?, startDate = ?, endDate = ? WHERE id = ?", period.credit, period.startDate,
              period.endDate, period.id);
    return *period.id;
}

void deleteCreditPeriod(DataFile& file, qint64 id)
{
    file.exec("DELETE FROM credits WHERE id = ?", id);
}

void storeMainCreditAboveZero(DataFile& file)
{
    file.exec("UPDATE defaults SET Credit = -Credit WHERE Credit < 0");
}

} // namespace pekova
