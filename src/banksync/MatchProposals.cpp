#include "banksync/MatchProposals.h"

#include "core/Amounts.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "platform/Trace.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace pekova {

namespace {

/// What the passes compare of a line or of a bank row.
struct Transaction {
    QDate date;
    /// Only its last characters.
    QString reference;
    qint64 in;
    qint64 out;

    bool hasAmountsOf(const Transaction& other) const { return in == other.in && out == other.out; }
};

struct Pass {
    /// The dates may be some days apart, and the bank row must have a reference; otherwise the dates are equal.
    bool takesWindow;
    /// Its candidates share the bank row's reference; those of the others share its amounts.
    bool goesByReference;
    bool (*fits)(const Transaction& line, const Transaction& bank);
};

/// From the strictest to the loosest; a pass's place is its level.
constexpr Pass passes[] = {
    {true, true, [](const Transaction& line, const Transaction& bank) { return line.hasAmountsOf(bank); }},
    {false, false,
     [](const Transaction& line, const Transaction& bank) {
         return line.reference.isEmpty() || bank.reference.isEmpty();
     }},
    {true, true, [](const Transaction& line, const Transaction& bank) { return (line.out == 0) == (bank.out == 0); }},
    {true, false, [](const Transaction& line, const Transaction&) { return line.reference.isEmpty(); }},
    {false, false, [](const Transaction& line, const Transaction& bank) {
         return !line.reference.isEmpty() && !bank.reference.isEmpty() && line.reference != bank.reference;
     }}};

/// One run of the passes. It is greedy: the upper bank row gets the upper line, and no pair is revised.
class Search {
public:
    Search(const OpenRows& open, const BankRows& bank, const SyncOptions& options,
           const std::set<std::pair<qint64, int>>& rejected)
        : open_(open), bank_(bank), options_(options), rejected_(rejected)
    {
        for (const Line& line : open.lines) {
            const Transaction& added = lines_.emplace_back(transactionOf(*line.date, line.confirm, line.in, line.out));
            byReference_[added.reference].push_back(int(lines_.size()) - 1);
            byAmounts_[{added.in, added.out}].push_back(int(lines_.size()) - 1);
        }
    }

    void take(const Proposal& proposal)
    {
        takenLines_.insert(proposal.line.ref.id);
        takenRows_.insert(proposal.bankRow);
    }

    std::vector<Proposal> run()
    {
        std::vector<Proposal> found;
        for (int level = 0; level < std::ssize(passes); ++level) {
            log_ += u"=== %1===\r\n"_s.arg(u"%1 "_s.arg(level + 1).repeated(33));
            for (const int row : open_.bankRows) {
                if (const Line* line = takenRows_.contains(row) ? nullptr : lineFor(row, passes[level]))
                    take(found.emplace_back(Proposal{level, *line, row}));
            }
        }
        return found;
    }

    const QString& log() const { return log_; }

private:
    Transaction transactionOf(QDate date, const QString& confirm, double in, double out) const
    {
        return {date, confirm.trimmed().right(options_.nDigitsForConfirmComparison), toAgorot(in), toAgorot(out)};
    }

    const Line* lineFor(int row, const Pass& pass)
    {
        const Transaction bank = transactionOf(bank_[row].date, bank_[row].confirm, bank_[row].in, bank_[row].out);
        if (pass.takesWindow && bank.reference.isEmpty())
            return nullptr;
        log_ += u"iBank=%1\r\ndate is %2\r\nbankConfirm: -->%3<--\r\nbankIn=%4\r\nbankOut=%5\r\n"_s.arg(
            QString::number(row + 1), formatDate(bank.date), bank.reference, formatSum(bank_[row].in),
            formatSum(bank_[row].out));

        const int days = pass.takesWindow ? options_.maxDayDiffForMatch : 0;
        const std::vector<int>& candidates =
            pass.goesByReference ? byReference_[bank.reference] : byAmounts_[{bank.in, bank.out}];
        auto next = std::ranges::lower_bound(candidates, bank.date.addDays(-days), {},
                                             [this](int index) { return lines_[index].date; });
        for (const QDate last = bank.date.addDays(days); next != candidates.end() && lines_[*next].date <= last;
             ++next) {
            const Line& line = open_.lines[*next];
            if (!pass.fits(lines_[*next], bank) || takenLines_.contains(line.ref.id))
                continue;
            if (!rejected_.contains({line.ref.id, row})) {
                log_ += u"want to add pair %1,%2\r\n"_s.arg(line.ref.id).arg(row + 1);
                return &line;
            }
            log_ += u"pair is rejected\r\n";
        }
        return nullptr;
    }

    const OpenRows& open_;
    const BankRows& bank_;
    const SyncOptions& options_;
    const std::set<std::pair<qint64, int>>& rejected_;
    std::vector<Transaction> lines_;
    QHash<QString, std::vector<int>> byReference_;
    QHash<std::pair<qint64, qint64>, std::vector<int>> byAmounts_;
    QSet<qint64> takenLines_;
    QSet<int> takenRows_;
    QString log_;
};

void writeMatchLog(const QString& text)
{
    try {
        QDir().mkpath(folders::logs());
        replaceFile(folders::logs() + u"/match_log.txt"_s, encodeText(text));
    } catch (const Failure& failure) {
        // The log is for support alone, and must not cost the user the proposals.
        writeLog("writeMatchLog", failure.message());
    }
}

} // namespace

void MatchProposals::search()
{
    const Trace trace("refreshBankSyncMatchesNow");
    Search search(open_, bank_, options_, rejected_);
    std::vector<Proposal> accepted;
    for (const Proposal& proposal : proposals_) {
        if (proposal.decision == Proposal::Decision::Accepted)
            search.take(accepted.emplace_back(proposal));
        else if (proposal.decision == Proposal::Decision::Rejected)
            rejected_.emplace(proposal.line.ref.id, proposal.bankRow);
    }
    proposals_ = search.run();
    std::ranges::move(accepted, std::back_inserter(proposals_));
    writeMatchLog(search.log());
}

void MatchProposals::toggle(int index, Proposal::Decision decision)
{
    Proposal::Decision& current = proposals_.at(index).decision;
    current = current == decision ? Proposal::Decision::Open : decision;
}

void MatchProposals::acceptCertain()
{
    for (Proposal& proposal : proposals_) {
        if (proposal.level == Proposal::certainLevel && proposal.decision == Proposal::Decision::Open)
            proposal.decision = Proposal::Decision::Accepted;
    }
}

} // namespace pekova
