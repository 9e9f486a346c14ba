#include "banksync/MatchProposals.h"

#include "core/Amounts.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "platform/Trace.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringEncoder>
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
    bool (*fits)(const Transaction& line, const Transaction& bank);
};

/// From the strictest to the loosest; a pass's place is its level.
constexpr Pass passes[] = {
    {true, [](const Transaction& line,
              const Transaction& bank) { return line.reference == bank.reference && line.hasAmountsOf(bank); }},
    {false,
     [](const Transaction& line, const Transaction& bank) {
         return (line.reference.isEmpty() || bank.reference.isEmpty()) && line.hasAmountsOf(bank);
     }},
    {true,
     [](const Transaction& line, const Transaction& bank) {
         return line.reference == bank.reference && (line.out == 0) == (bank.out == 0);
     }},
    {true, [](const Transaction& line,
              const Transaction& bank) { return line.reference.isEmpty() && line.hasAmountsOf(bank); }},
    {false, [](const Transaction& line, const Transaction& bank) {
         return !line.reference.isEmpty() && !bank.reference.isEmpty() && line.reference != bank.reference &&
                line.hasAmountsOf(bank);
     }}};

/// A row of the ledger grid below its reset line, as a pass looks at it.
struct ScanRow {
    int gridRow;
    QDate date;
    /// Its place among the open lines; none for a row that is not open.
    std::optional<size_t> line;
};

/// How the log writes an amount: no grouping and no trailing zeros.
QString plainNumber(double amount)
{
    return QString::number(amount, 'f', QLocale::FloatingPointShortest);
}

/// A grid counts its rows from the heading row.
QString gridRow(int row)
{
    return QString::number(row + 1);
}

const QString passEnds[] = {u"1st"_s, u"2nd"_s, u"3rd"_s, u"4th"_s, u"5th"_s};

QString referencesOf(const OpenRows& open, const BankRows& bank)
{
    QString references;
    for (const Line& line : open.lines)
        references += line.confirm;
    for (const BankRow& row : bank)
        references += row.confirm;
    return references;
}

/// match_log.txt, written as the passes go: a search over many rows logs far more than it should hold in memory. It is
/// for support alone, so a log that cannot be written costs the user nothing.
class MatchLog {
public:
    /// Whether the log must be UTF-8 is known before it is written: only the references can hold other letters.
    explicit MatchLog(const QString& references)
        : file_(folders::logs() + u"/match_log.txt"_s),
          isNarrow_(decodeText(QStringEncoder("windows-1255").encode(references)) == references),
          encoder_(isNarrow_ ? QStringEncoder("windows-1255") : QStringEncoder(QStringEncoder::Utf8))
    {
        QDir().mkpath(folders::logs());
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            writeLog("MatchLog", file_.errorString());
        else if (!isNarrow_)
            file_.write("\xEF\xBB\xBF");
    }
    ~MatchLog() { flush(); }

    void add(const QString& line)
    {
        buffer_ += line;
        buffer_ += u"\r\n"_s;
        if (buffer_.size() > flushSize)
            flush();
    }

private:
    static constexpr qsizetype flushSize = 1 << 20;

    void flush()
    {
        if (file_.isOpen())
            file_.write(encoder_.encode(buffer_));
        buffer_.clear();
    }

    QFile file_;
    bool isNarrow_;
    QStringEncoder encoder_;
    QString buffer_;
};

/// One run of the passes. It is greedy: the upper bank row gets the upper line, and no pair is revised.
class Search {
public:
    Search(const OpenRows& open, const BankRows& bank, const SyncOptions& options,
           const std::set<std::pair<qint64, int>>& rejected)
        : open_(open), bank_(bank), options_(options), rejected_(rejected),
          openRows_(open.bankRows.begin(), open.bankRows.end()), log_(referencesOf(open, bank))
    {
        // Rows given without their places in the grid stand in their order.
        for (size_t index = 0; index < open.lines.size(); ++index) {
            const Line& line = open.lines[index];
            lines_.push_back(transactionOf(*line.date, line.confirm, line.in, line.out));
            const int row = index < open.lineRows.size() ? open.lineRows[index] : int(index);
            scan_.push_back({row, *line.date, index});
        }
        for (const auto& [row, date] : open.otherRows)
            scan_.push_back({row, date, std::nullopt});
        std::ranges::stable_sort(scan_, {}, &ScanRow::gridRow);
        log(u"iRowAboveRed="_s + gridRow(open.resetLineRow));
        log(u"frmmain.msfgMain.Rows="_s + gridRow(open.lineRowCount));
        log(u"iBankRowAboveRed="_s + gridRow(open.resetBankRow));
        log(u"frmmain.msfgBank.Rows="_s + gridRow(int(bank.size())));
        log(u"targetDate="_s + formatDate(open.targetDate));
        log({});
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
            // The log names every row below the reset line, the linked and the late ones too.
            for (int row = open_.resetBankRow + 1; row < std::ssize(bank_); ++row) {
                if (const Line* line = lineFor(row, level))
                    take(found.emplace_back(Proposal{level, *line, row}));
            }
            log(u"end of "_s + passEnds[level] + u" bank loop"_s);
        }
        return found;
    }

private:
    void log(const QString& line) { log_.add(line); }

    Transaction transactionOf(QDate date, const QString& confirm, double in, double out) const
    {
        return {date, confirm.trimmed().right(options_.nDigitsForConfirmComparison), toAgorot(in), toAgorot(out)};
    }

    const Line* lineFor(int row, int level)
    {
        const Pass& pass = passes[level];
        const QString digit = QString::number(level + 1);
        log(u"=== "_s + (digit + u' ').repeated(33) + u"==="_s);
        log(u"iBank="_s + gridRow(row));
        log(u"date is "_s + formatDate(bank_[row].date));
        if (!openRows_.contains(row)) {
            log(u"bank row has V or late date"_s);
            return nullptr;
        }
        if (takenRows_.contains(row)) {
            log(u"bank row is taken"_s);
            return nullptr;
        }
        const Transaction bank = transactionOf(bank_[row].date, bank_[row].confirm, bank_[row].in, bank_[row].out);
        const int days = pass.takesWindow ? options_.maxDayDiffForMatch : 0;
        const QDate first = bank.date.addDays(-days);
        const QDate last = bank.date.addDays(days);
        if (pass.takesWindow) {
            log(u"bankMinDate="_s + formatDate(first));
            log(u"bankMaxDate="_s + formatDate(last));
        }
        log(u"bankConfirm: -->"_s + bank.reference + u"<--"_s);
        log(u"bankIn="_s + plainNumber(bank_[row].in));
        log(u"bankOut="_s + plainNumber(bank_[row].out));
        // A pass that goes by the reference passes over a row without one once it is logged.
        if (pass.takesWindow && bank.reference.isEmpty())
            return nullptr;

        // Every row below the reset line is looked at, in the grid's order, up to the first one after the scan's end.
        const QDate end = pass.takesWindow ? last : bank.date;
        const Line* found = nullptr;
        for (auto next = scan_.begin(); next != scan_.end() && !found; ++next) {
            log(u"--- "_s + digit + u' ' + QString(48, u'-'));
            log(u"iMain="_s + gridRow(next->gridRow));
            log(u"date is "_s + formatDate(next->date));
            if (next->date > end) {
                log(u"main row has late date - exit for"_s);
                break;
            }
            if (!next->line)
                continue;
            const Line& line = open_.lines[*next->line];
            if (takenLines_.contains(line.ref.id)) {
                log(u"main row is taken"_s);
                continue;
            }
            if (rejected_.contains({line.ref.id, row})) {
                log(u"pair is rejected"_s);
                continue;
            }
            if (pass.takesWindow ? next->date < first : next->date != bank.date)
                continue;
            const Transaction& candidate = lines_[*next->line];
            log(u"main confirm: -->"_s + candidate.reference + u"<--"_s);
            log(u"in="_s + formatSum(line.in));
            log(u"out="_s + formatSum(line.out));
            if (pass.fits(candidate, bank)) {
                log(u"want to add pair %1,%2"_s.arg(gridRow(next->gridRow), gridRow(row)));
                found = &line;
            } else {
                log(u"rows don't match"_s);
            }
        }
        log(u"end of main loop"_s);
        return found;
    }

    const OpenRows& open_;
    const BankRows& bank_;
    const SyncOptions& options_;
    const std::set<std::pair<qint64, int>>& rejected_;
    /// A row below the reset line that is not open is linked or later than the target date.
    QSet<int> openRows_;
    std::vector<Transaction> lines_;
    std::vector<ScanRow> scan_;
    QSet<qint64> takenLines_;
    QSet<int> takenRows_;
    MatchLog log_;
};

} // namespace

void MatchProposals::search()
{
    const Trace trace("refreshBankSyncMatchesNow");
    if (isLogging())
        trace.write(
            u"iRowAboveRed=%1, iBankRowAboveRed=%2"_s.arg(gridRow(open_.resetLineRow), gridRow(open_.resetBankRow)));
    if (!open_.bothGridsGoOn) {
        proposals_.clear();
        return;
    }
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
