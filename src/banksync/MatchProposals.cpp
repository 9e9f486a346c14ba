#include "banksync/MatchProposals.h"

#include "banksync/MatchLog.h"
#include "core/Amounts.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/Trace.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <stop_token>
#include <thread>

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
    /// Only a line that shares the bank row's reference can pair; in the other passes, one that shares its amounts.
    bool goesByReference;
    bool (*fits)(const Transaction& line, const Transaction& bank);
};

/// From the strictest to the loosest; a pass's place is its level.
constexpr Pass passes[] = {{true, true,
                            [](const Transaction& line, const Transaction& bank) {
                                return line.reference == bank.reference && line.hasAmountsOf(bank);
                            }},
                           {false, false,
                            [](const Transaction& line, const Transaction& bank) {
                                return (line.reference.isEmpty() || bank.reference.isEmpty()) &&
                                       line.hasAmountsOf(bank);
                            }},
                           {true, true,
                            [](const Transaction& line, const Transaction& bank) {
                                return line.reference == bank.reference && (line.out == 0) == (bank.out == 0);
                            }},
                           {true, false,
                            [](const Transaction& line, const Transaction& bank) {
                                return line.reference.isEmpty() && line.hasAmountsOf(bank);
                            }},
                           {false, false, [](const Transaction& line, const Transaction& bank) {
                                return !line.reference.isEmpty() && !bank.reference.isEmpty() &&
                                       line.reference != bank.reference && line.hasAmountsOf(bank);
                            }}};

using RejectedPairs = std::set<std::pair<qint64, int>>;

/// A row of the ledger grid below its reset line, as a pass looks at it.
struct ScanRow {
    int gridRow;
    QDate date;
    /// Its place among the open lines; none for a row that is not open.
    std::optional<size_t> line;
};

/// Places in the scan, in the grid's order, with the latest date up to each: the first of them after a day, or on or
/// after it, is found at once even where the grid is not in date order.
class ScanPlaces {
public:
    void add(size_t place, QDate date)
    {
        places_.push_back(place);
        latest_.push_back(latest_.empty() ? date : std::max(latest_.back(), date));
    }
    size_t size() const { return places_.size(); }
    size_t operator[](size_t index) const { return places_[index]; }
    /// Those before it are all dated earlier than the day.
    size_t firstFrom(QDate day) const { return std::ranges::lower_bound(latest_, day) - latest_.begin(); }
    /// Those before it are all dated on the day or earlier.
    size_t firstAfter(QDate day) const { return std::ranges::upper_bound(latest_, day) - latest_.begin(); }

private:
    std::vector<size_t> places_;
    std::vector<QDate> latest_;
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

/// What the log writes for the rows of the ledger grid, made once for all the passes.
struct LoggedRows {
    /// By pass: the line that opens each row.
    QByteArray rowBanners[std::size(passes)];
    /// By place in the scan: "iMain=" and "date is ".
    std::vector<QByteArray> heads;
    /// By line: its reference and its amounts as shown.
    std::vector<QByteArray> cells;
};

/// One run of the passes. It is greedy: the upper bank row gets the upper line, and no pair is revised.
///
/// Without a log it looks only at the lines that can pair with each bank row: those that share its reference in the
/// passes that compare references, its amounts in the others. No other line can pass a pair test, so the first that
/// fits in the grid's order, and with it every decision, is the same as if every row had been looked at. With a log
/// it looks at every row below the reset line, in the grid's order, and logs each one.
class Search {
public:
    Search(const OpenRows& open, const BankRows& bank, const SyncOptions& options, const RejectedPairs& rejected,
           MatchLog* log = nullptr, std::stop_token stop = {})
        : open_(open), bank_(bank), options_(options), rejected_(rejected), log_(log), stop_(std::move(stop)),
          openRows_(open.bankRows.begin(), open.bankRows.end())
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
        for (size_t place = 0; place < scan_.size(); ++place) {
            const ScanRow& scanned = scan_[place];
            everyRow_.add(place, scanned.date);
            if (scanned.line && !log_) {
                const Transaction& line = lines_[*scanned.line];
                byReference_[line.reference].add(place, scanned.date);
                byAmounts_[{line.in, line.out}].add(place, scanned.date);
            }
        }
        if (log_)
            startLog();
    }

    void take(const Proposal& proposal)
    {
        takenLines_.insert(proposal.line.ref.id);
        takenRows_.insert(proposal.bankRow);
    }

    /// A log that is asked to stop ends where it is, with what was found so far.
    std::vector<Proposal> run(const std::function<void()>& step = {})
    {
        std::vector<Proposal> found;
        for (int level = 0; level < std::ssize(passes); ++level) {
            // The log names every row below the reset line, the linked and the late ones too.
            for (int row = open_.resetBankRow + 1; row < std::ssize(bank_); ++row) {
                if (stop_.stop_requested())
                    return found;
                if (step)
                    step();
                if (const Line* line = lineFor(row, level))
                    take(found.emplace_back(Proposal{level, *line, row}));
            }
            if (log_)
                log_->add(u"end of "_s + passEnds[level] + u" bank loop"_s);
        }
        return found;
    }

private:
    Transaction transactionOf(QDate date, const QString& confirm, double in, double out) const
    {
        return {date, confirm.trimmed().right(options_.nDigitsForConfirmComparison), toAgorot(in), toAgorot(out)};
    }

    void startLog()
    {
        log_->add(u"iRowAboveRed="_s + gridRow(open_.resetLineRow));
        log_->add(u"frmmain.msfgMain.Rows="_s + gridRow(open_.lineRowCount));
        log_->add(u"iBankRowAboveRed="_s + gridRow(open_.resetBankRow));
        log_->add(u"frmmain.msfgBank.Rows="_s + gridRow(int(bank_.size())));
        log_->add(u"targetDate="_s + formatDate(open_.targetDate));
        log_->add({});
        for (int level = 0; level < std::ssize(passes); ++level)
            logged_.rowBanners[level] = "--- " + QByteArray::number(level + 1) + ' ' + QByteArray(48, '-') + "\r\n";
        for (const ScanRow& scanned : scan_)
            logged_.heads.push_back(log_->encoded(u"iMain="_s + gridRow(scanned.gridRow) + u"\r\ndate is "_s +
                                                  formatDate(scanned.date) + u"\r\n"_s));
        for (size_t index = 0; index < open_.lines.size(); ++index) {
            const Line& line = open_.lines[index];
            logged_.cells.push_back(log_->encoded(u"main confirm: -->"_s + lines_[index].reference + u"<--\r\nin="_s +
                                                  formatSum(line.in) + u"\r\nout="_s + formatSum(line.out) +
                                                  u"\r\n"_s));
        }
    }

    /// The lines that can pair with the bank row in the pass, in the grid's order.
    const ScanPlaces& candidatesFor(const Pass& pass, const Transaction& bank) const
    {
        static const ScanPlaces none;
        if (pass.goesByReference) {
            const auto found = byReference_.constFind(bank.reference);
            return found == byReference_.cend() ? none : *found;
        }
        const auto found = byAmounts_.constFind({bank.in, bank.out});
        return found == byAmounts_.cend() ? none : *found;
    }

    const Line* lineFor(int row, int level)
    {
        const Pass& pass = passes[level];
        if (log_) {
            const QString digit = QString::number(level + 1);
            log_->add(u"=== "_s + (digit + u' ').repeated(33) + u"==="_s);
            log_->add(u"iBank="_s + gridRow(row));
            log_->add(u"date is "_s + formatDate(bank_[row].date));
        }
        if (!openRows_.contains(row)) {
            if (log_)
                log_->write("bank row has V or late date\r\n");
            return nullptr;
        }
        if (takenRows_.contains(row)) {
            if (log_)
                log_->write("bank row is taken\r\n");
            return nullptr;
        }
        const Transaction bank = transactionOf(bank_[row].date, bank_[row].confirm, bank_[row].in, bank_[row].out);
        const int days = pass.takesWindow ? options_.maxDayDiffForMatch : 0;
        const QDate first = bank.date.addDays(-days);
        const QDate last = bank.date.addDays(days);
        if (log_) {
            if (pass.takesWindow) {
                log_->add(u"bankMinDate="_s + formatDate(first));
                log_->add(u"bankMaxDate="_s + formatDate(last));
            }
            log_->add(u"bankConfirm: -->"_s + bank.reference + u"<--"_s);
            log_->add(u"bankIn="_s + plainNumber(bank_[row].in));
            log_->add(u"bankOut="_s + plainNumber(bank_[row].out));
        }
        // A pass that goes by the reference passes over a row without one once it is logged.
        if (pass.takesWindow && bank.reference.isEmpty())
            return nullptr;

        // The scan ends at the first row after its last day, whatever follows that row.
        const size_t end = everyRow_.firstAfter(last);
        const Line* found = nullptr;
        if (log_) {
            for (size_t place = 0; place < scan_.size() && !found && !stop_.stop_requested(); ++place) {
                log_->write(logged_.rowBanners[level]);
                log_->write(logged_.heads[place]);
                if (place == end) {
                    log_->write("main row has late date - exit for\r\n");
                    break;
                }
                found = lineAt(place, row, bank, pass, first);
            }
            log_->write("end of main loop\r\n");
        } else {
            // Those above the first day cannot pass the date test.
            const ScanPlaces& candidates = candidatesFor(pass, bank);
            for (size_t next = candidates.firstFrom(first);
                 next < candidates.size() && candidates[next] < end && !found; ++next)
                found = lineAt(candidates[next], row, bank, pass, first);
        }
        return found;
    }

    /// The line at the place in the scan when it pairs with the bank row.
    const Line* lineAt(size_t place, int row, const Transaction& bank, const Pass& pass, QDate first)
    {
        const ScanRow& scanned = scan_[place];
        if (!scanned.line)
            return nullptr;
        const Line& line = open_.lines[*scanned.line];
        if (takenLines_.contains(line.ref.id)) {
            if (log_)
                log_->write("main row is taken\r\n");
            return nullptr;
        }
        if (rejected_.contains({line.ref.id, row})) {
            if (log_)
                log_->write("pair is rejected\r\n");
            return nullptr;
        }
        if (pass.takesWindow ? scanned.date < first : scanned.date != bank.date)
            return nullptr;
        if (log_)
            log_->write(logged_.cells[*scanned.line]);
        if (!pass.fits(lines_[*scanned.line], bank)) {
            if (log_)
                log_->write("rows don't match\r\n");
            return nullptr;
        }
        if (log_)
            log_->add(u"want to add pair "_s + gridRow(scanned.gridRow) + u',' + gridRow(row));
        return &line;
    }

    const OpenRows& open_;
    const BankRows& bank_;
    const SyncOptions& options_;
    const RejectedPairs& rejected_;
    MatchLog* log_;
    std::stop_token stop_;
    /// A row below the reset line that is not open is linked or later than the target date.
    QSet<int> openRows_;
    std::vector<Transaction> lines_;
    std::vector<ScanRow> scan_;
    ScanPlaces everyRow_;
    QHash<QString, ScanPlaces> byReference_;
    QHash<std::pair<qint64, qint64>, ScanPlaces> byAmounts_;
    LoggedRows logged_;
    QSet<qint64> takenLines_;
    QSet<int> takenRows_;
};

/// What a search was given, for its log.
struct SearchCopy {
    OpenRows open;
    BankRows bank;
    SyncOptions options;
    RejectedPairs rejected;
    std::vector<Proposal> accepted;
    QString folder;
};

/// Writes the log of the latest search on a thread of its own: it looks at every row, which the user does not wait
/// for. A new search stops the log of the one before, since it rewrites the same file.
class MatchLogWriter {
public:
    MatchLogWriter()
    {
        // The program's end stops the log too, while whatever it uses is still there.
        qAddPostRoutine(&stopMatchLog);
    }

    void start(SearchCopy copy)
    {
        // The log before is told to stop, and its own thread waits for it: a write that the disk holds up is no
        // reason for the user to wait.
        std::jthread before = std::move(thread_);
        before.request_stop();
        thread_ = std::jthread([before = std::move(before), copy = std::move(copy)](std::stop_token stop) mutable {
            if (before.joinable())
                before.join();
            if (stop.stop_requested())
                return;
            MatchLog log(copy.folder, referencesOf(copy.open, copy.bank));
            Search search(copy.open, copy.bank, copy.options, copy.rejected, &log, std::move(stop));
            for (const Proposal& proposal : copy.accepted)
                search.take(proposal);
            search.run();
        });
    }

    void stop()
    {
        thread_.request_stop();
        wait();
    }

    void wait()
    {
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::jthread thread_;
};

MatchLogWriter& matchLogWriter()
{
    static MatchLogWriter writer;
    return writer;
}

} // namespace

void MatchProposals::search(const std::function<void()>& step)
{
    const Trace trace("refreshBankSyncMatchesNow");
    if (isLogging())
        trace.write(
            u"iRowAboveRed=%1, iBankRowAboveRed=%2"_s.arg(gridRow(open_.resetLineRow), gridRow(open_.resetBankRow)));
    if (!open_.bothGridsGoOn) {
        proposals_.clear();
        return;
    }
    std::vector<Proposal> accepted;
    for (const Proposal& proposal : proposals_) {
        if (proposal.decision == Proposal::Decision::Accepted)
            accepted.push_back(proposal);
        else if (proposal.decision == Proposal::Decision::Rejected)
            rejected_.emplace(proposal.line.ref.id, proposal.bankRow);
    }
    matchLogWriter().start({open_, bank_, options_, rejected_, accepted, folders::logs()});
    Search search(open_, bank_, options_, rejected_);
    for (const Proposal& proposal : accepted)
        search.take(proposal);
    proposals_ = search.run(step);
    std::ranges::move(accepted, std::back_inserter(proposals_));
}

void waitForMatchLog()
{
    matchLogWriter().wait();
}

void stopMatchLog()
{
    matchLogWriter().stop();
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
