#include "banksync/Reconciliation.h"

#include "core/Amounts.h"
#include "core/FileDefaults.h"
#include "core/Snapshots.h"
#include "ledger/LedgerSession.h"
#include "ledger/ResetLine.h"
#include "platform/Trace.h"

namespace pekova {

// The life of a reconciliation; its marks and links are in ReconciliationLinks.cpp.

Reconciliation::Reconciliation(LedgerSession& session, BankRows bank, SyncWindows windows)
    : session_(session), bank_(std::move(bank)), windows_(std::move(windows)),
      startDay_(session.services().clock.today()), targetDate_(startDay_.addDays(-1)), earliestTargetDate_(targetDate_)
{
    connect(&session, &LedgerSession::cursorMoved, this, [this] {
        const Line* line = session_.currentLine();
        highlight(line ? links_.linkOf(line->ref) : std::nullopt);
    });
    // Summaries whose rows were grouped again are new lines, which keep the links of the old ones.
    connect(&session, &LedgerSession::linesReplaced, this, [this](const std::map<LineRef, LineRef>& replaced) {
        links_.replace(replaced);
        publish();
    });
    // In the manual phase the user may move the reset line, which the bank's grid follows.
    connect(&session, &LedgerSession::loaded, this, [this] {
        if (phase_ == Phase::Manual)
            emit changed();
    });
}

Reconciliation::~Reconciliation() = default;

Prompts& Reconciliation::prompts() const
{
    return session_.services().prompts;
}

LinkWriter Reconciliation::writer() const
{
    return {session_.file(), session_.services().clock, session_.classification()};
}

QDate Reconciliation::resetDate() const
{
    return session_.ledger().resetDate.value_or(QDate());
}

void Reconciliation::publish()
{
    session_.setLinkMarks(links_.ledgerMarks());
    emit changed();
}

bool Reconciliation::step(const std::function<bool()>& change)
{
    RowLinks before = links_;
    bool isDone = false;
    guarded(prompts(), [&] {
        Savepoint savepoint(session_.file());
        if (change()) {
            savepoint.commit();
            isDone = true;
        }
    });
    if (!isDone)
        links_ = std::move(before);
    session_.forgetUndo();
    session_.reload();
    publish();
    return isDone;
}

void Reconciliation::compareBalances()
{
    const Trace trace("compareBalances");
    for (;;) {
        session_.reload();
        session_.goToResetLine();
        publish();
        OpeningCheck check(session_, bank_, targetDate_);
        if (check.agrees())
            break;
        // A question closed without a choice is asked again, while the balances still differ.
        const std::optional<Repair> repair = windows_.askRepair(check.possibleRepairs());
        if (repair == Repair::DoNothing || (!repair && !prompts().isAttended()))
            return;
        if (repair)
            check.carryOut(*repair);
    }
    beginAutomatic();
}

void Reconciliation::beginAutomatic()
{
    std::set<LineRef> history;
    for (const Line& line : session_.rows().lines()) {
        if (line.date <= resetDate())
            history.insert(line.ref);
    }
    // After a failed final check the same transaction goes on, and so do its links: the bank's rows that the finish
    // added stay linked to their lines, and are not added a second time. Their lines are not in the copy, so that
    // cancelling such a link still removes what it added.
    if (transaction_) {
        links_.reconcile(std::move(history), rowsUpTo(bank_, resetDate()));
    } else {
        transaction_ = std::make_unique<Savepoint>(session_.file());
        createTempTable(session_.file());
        links_.reset(std::move(history), rowsUpTo(bank_, resetDate()));
    }
    phase_ = Phase::Automatic;
    publish();
}

void Reconciliation::setTargetDate(QDate date)
{
    const auto isLater = [&](int row) { return bank_[row].date > date; };
    std::vector<int> later;
    for (const auto& [key, link] : links_.links()) {
        if (std::ranges::any_of(link.bankRows, isLater))
            later.push_back(key);
    }
    if (!later.empty()) {
        const Message question{.text = u"אם תשנה את תאריך ההתאמה לתאריך שמלאת, "
                                       "יבוטלו ההתאמה/ות שביצעת עם שורה/ות בבנק עם תאריך מאוחר יותר."_s,
                               .icon = Message::Icon::Warning,
                               .buttons = Message::Buttons::OkCancel};
        if (prompts().show(question) != Answer::Ok || !cancelLinks(later))
            return;
    }
    std::erase_if(links_.markedRows, isLater);
    targetDate_ = date;
    earliestTargetDate_ = std::min(earliestTargetDate_, date);
    publish();
}

bool Reconciliation::finishIfNothingNew()
{
    if (hasNewBankRows())
        return false;
    finish();
    return true;
}

void Reconciliation::finish()
{
    const Trace trace("switchToFullScreen");
    unmarkAll();
    if (!step([this] { return addUnlinkedBankRows(); }))
        return;

    // A line that a filter hides stays where it is.
    std::vector<Line> unlinked = openRows().lines;
    std::erase_if(unlinked, [this](const Line& line) { return line.date > targetDate_; });
    if (unlinked.empty() && !hasNewBankRows()) {
        commit();
        prompts().show({.text = u"אין תנועות חדשות בבנק. תאריך האיפוס הוא "_s + formatDate(resetDate()),
                        .icon = Message::Icon::Warning,
                        .title = u"התאמה"_s});
    } else if (unlinked.empty() || step([&] { return postponeLines(unlinked); })) {
        compareFinalBalances();
    }
}

bool Reconciliation::addUnlinkedBankRows()
{
    const std::vector<int> rows = openRows().bankRows;
    std::vector<qint64> ids;
    for (const int row : rows)
        ids.push_back(writer().addLine(bank_[row]).id);
    if (ids.empty())
        return true;
    if (!windows_.review({.step = SyncLines::Step::UnmatchedBankLines, .ids = ids}))
        return false;
    bool isAnyLeft = false;
    for (size_t index = 0; index < ids.size(); ++index) {
        if (session_.file().exists(u"SELECT 1 FROM pekova WHERE id = ?"_s, ids[index])) {
            links_.add(writer().link({{LineTable::Ledger, ids[index]}}, {rows[index]}, bank_));
            isAnyLeft = true;
        }
    }
    // The user deleted every line that the bank's rows gave.
    if (!isAnyLeft)
        prompts().show({.text = u"nNewLines=0"_s, .icon = Message::Icon::Warning, .title = u"תקלה"_s});
    return true;
}

const BankRow& Reconciliation::closingRow() const
{
    // The row on which the opening balances agreed is there even when the target date lies before it.
    return bank_[rowsUpTo(bank_, std::max(targetDate_, resetDate())) - 1];
}

bool Reconciliation::postponeLines(const std::vector<Line>& lines)
{
    std::vector<qint64> ids;
    for (const Line& line : lines) {
        writer().postpone(line.ref, targetDate_.addDays(1), closingRow().date);
        ids.push_back(line.ref.id);
    }
    return windows_.review({.step = SyncLines::Step::UnmatchedLedgerLines,
                            .ids = ids,
                            .syncTargetDate = targetDate_,
                            .mustSayNoNewTrans = !hasNewBankRows()});
}

bool Reconciliation::isShown(const Line& line) const
{
    const auto& filter = session_.rows().view().filter;
    return !filter || filter(line);
}

qint64 Reconciliation::closingLedgerBalance(QDate date) const
{
    // The balance after the last line up to the date that is reconciled or shown: hidden lines after it do not count.
    qint64 balance = 0;
    qint64 closing = 0;
    for (const Line& line : session_.rows().lines()) {
        if (!line.date || *line.date > date)
            continue;
        balance += toAgorot(line.in) - toAgorot(line.out);
        if (*line.date <= resetDate() || links_.isLinked(line.ref) || isShown(line))
            closing = balance;
    }
    return closing;
}

void Reconciliation::compareFinalBalances()
{
    const BankRow& last = closingRow();
    const qint64 difference = toAgorot(last.balance) - closingLedgerBalance(std::max(targetDate_, last.date));
    if (std::abs(difference) > OpeningCheck::tolerance) {
        phase_ = Phase::Manual;
        showLinkedRows(true);
        publish();
        prompts().show({.text = u"ההתאמה האוטומטית נכשלה. הינך מועבר להתאמה ידנית"_s,
                        .icon = Message::Icon::Error,
                        .title = u"תקלה"_s});
        return;
    }

    const bool hadNewRows = hasNewBankRows();
    Savepoint change(session_.file());
    if (difference != 0)
        writer().addLine(last.date, fromAgorot(difference), u"עיגול אגורות מול היתרה בבנק"_s);
    updateIpus(session_.file(), last.date);
    change.commit();
    commit();
    if (hadNewRows) {
        prompts().show({.text = u"ההתאמה האוטומטית הסתיימה בהצלחה. תאריך האיפוס החדש הוא "_s + formatDate(last.date),
                        .title = u"התאמה"_s});
    }
}

void Reconciliation::commit()
{
    setFileDefault(session_.file(), u"lastBankSyncSuccess"_s, session_.services().clock.today());
    keep();
}

void Reconciliation::keep()
{
    dropTempTable(session_.file());
    transaction_->commit();
    transaction_.reset();
    phase_ = Phase::Finished;
}

} // namespace pekova
