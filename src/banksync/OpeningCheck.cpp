#include "banksync/OpeningCheck.h"

#include "banksync/LinkWriter.h"
#include "core/Amounts.h"
#include "core/DataFile.h"
#include "ledger/LedgerSession.h"
#include "ledger/ResetLine.h"

namespace pekova {

namespace {

constexpr int mostDaysBack = 31;

/// The bank's balance at the end of the day less the ledger's, when the bank has a row on it.
std::optional<qint64> differenceOn(const LedgerSession& session, const BankRows& bank, QDate date)
{
    const int rows = rowsUpTo(bank, date);
    if (rows == 0 || bank[rows - 1].date != date)
        return {};
    return toAgorot(bank[rows - 1].balance) - ledgerBalanceOn(session, date);
}

} // namespace

qint64 ledgerBalanceOn(const LedgerSession& session, QDate date)
{
    qint64 balance = 0;
    for (const Line& line : session.rows().lines()) {
        if (line.date && *line.date <= date)
            balance += toAgorot(line.in) - toAgorot(line.out);
    }
    return balance;
}

OpeningCheck::OpeningCheck(LedgerSession& session, const BankRows& bank, QDate targetDate)
    : session_(session), bank_(bank), targetDate_(targetDate), resetDate_(session.ledger().resetDate.value_or(QDate())),
      difference_(differenceOn(session, bank, resetDate_))
{}

std::vector<Repair> OpeningCheck::possibleRepairs() const
{
    std::vector<Repair> repairs{Repair::DoNothing};
    if (difference_)
        repairs.insert(repairs.end(), {Repair::BalancingLine, Repair::PrevDay});
    const std::vector<Line>& lines = session_.rows().lines();
    if (lines.size() == 1 && lines.front().detail.startsWith(u"יתרה התחלתית") && rowsUpTo(bank_, targetDate_) > 0)
        repairs.push_back(Repair::NewPekova);
    return repairs;
}

void OpeningCheck::carryOut(Repair repair)
{
    Savepoint change(session_.file());
    if (repair == Repair::BalancingLine) {
        Line balancing = LinkWriter(session_.file(), session_.services().clock, session_.classification())
                             .plainLine(resetDate_, fromAgorot(difference_.value()), u"שורת איזון יתרה"_s);
        // Stored as a line just typed in.
        balancing.memo = newLineMark + noColourMemo;
        LineStore(session_.file(), session_.services().clock).insert(balancing);
    } else if (repair == Repair::PrevDay) {
        goBackToMatchingDay();
    } else if (repair == Repair::NewPekova) {
        buildLedgerFromBank();
    }
    change.commit();
}

void OpeningCheck::goBackToMatchingDay()
{
    // Both lists are walked back from the reset date, the one whose date is later stepping first, so that only the
    // end of a day present in both is compared. The search gives up without a word when either runs out of rows, and
    // says so once the ledger's rows lie more than a month back.
    std::vector<QDate> ledgerDates;
    for (const Line& line : session_.rows().lines()) {
        if (line.date && *line.date <= resetDate_)
            ledgerDates.push_back(*line.date);
    }
    const QDate earliest = resetDate_.addDays(-mostDaysBack);
    int ledgerRow = int(ledgerDates.size()) - 1;
    int bankRow = rowsUpTo(bank_, resetDate_) - 1;
    if (ledgerRow < 0 || bankRow < 0)
        return;
    // Both start on the reset day, which they share: the reset line lies on it, and this repair is offered only when
    // the bank has a row there too.
    QDate ledgerDate = resetDate_;
    QDate bankDate = resetDate_;
    QDate lastTested = resetDate_;
    for (;;) {
        if (ledgerDate > bankDate) {
            if (ledgerRow == 0)
                return;
            ledgerDate = ledgerDates[--ledgerRow];
            if (ledgerDate < earliest) {
                session_.services().prompts.show(
                    {.text = u"לא נמצא ב-%1 הימים הקודמים יום בו היו יתרות תואמות"_s.arg(mostDaysBack),
                     .icon = Message::Icon::Warning,
                     .title = u"יתרה"_s});
                return;
            }
            continue;
        }
        if (ledgerDate == bankDate && ledgerDate < lastTested) {
            const auto difference = differenceOn(session_, bank_, ledgerDate);
            if (difference && std::abs(*difference) <= tolerance) {
                updateIpus(session_.file(), ledgerDate);
                return;
            }
            lastTested = ledgerDate;
        }
        if (bankRow == 0)
            return;
        bankDate = bank_[--bankRow].date;
    }
}

void OpeningCheck::buildLedgerFromBank()
{
    DataFile& file = session_.file();
    LinkWriter writer(file, session_.services().clock, session_.classification());
    const BankRow& first = bank_.front();
    const Line before = writer.stored(session_.rows().lines().front().ref);
    Line opening = writer.plainLine(first.date.addDays(-1), first.balance - first.in + first.out, before.detail);
    opening.ref = before.ref;
    opening.confirm = before.confirm;
    opening.comment = before.comment;
    LineStore(file, session_.services().clock).update(before, opening);

    const int count = rowsUpTo(bank_, targetDate_);
    for (int row = 0; row < count; ++row)
        writer.addLine(bank_[row], LinkWriter::Texts::AsWritten);
    updateIpus(file, bank_[count - 1].date);
}

} // namespace pekova
