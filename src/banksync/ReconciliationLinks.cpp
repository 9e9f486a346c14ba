#include "banksync/Reconciliation.h"

#include "banksync/LinkChecks.h"
#include "core/Amounts.h"
#include "ledger/LedgerSession.h"
#include "platform/Trace.h"

#include <algorithm>

namespace pekova {

namespace {

template <typename Member>
void toggle(std::vector<Member>& marked, Member member)
{
    if (std::erase(marked, member) == 0)
        marked.push_back(member);
}

} // namespace

void Reconciliation::toggleLines(const std::vector<LineRef>& lines)
{
    if (lines.size() == 1 && links_.isLinked(lines.front()))
        return offerToCancel(links_.linkOf(lines.front()));
    for (const LineRef line : lines) {
        if (!links_.isLinked(line))
            toggle(links_.markedLines, line);
    }
    publish();
}

void Reconciliation::toggleBankRows(const std::vector<int>& rows)
{
    if (rows.size() == 1 && links_.isRowLinked(rows.front()))
        return offerToCancel(links_.linkOfRow(rows.front()));
    for (const int row : rows) {
        if (!links_.isRowLinked(row) && bank_[row].date <= targetDate_)
            toggle(links_.markedRows, row);
    }
    publish();
}

void Reconciliation::unmarkLines()
{
    links_.markedLines.clear();
    publish();
}

void Reconciliation::unmarkBankRows()
{
    links_.markedRows.clear();
    publish();
}

void Reconciliation::highlight(std::optional<int> link)
{
    if (links_.highlight(link))
        publish();
}

bool Reconciliation::showsLinkedRows() const
{
    return !session_.rows().view().hidesLinkedLines;
}

void Reconciliation::showLinkedRows(bool areShown)
{
    LedgerView view = session_.rows().view();
    view.hidesLinkedLines = !areShown;
    session_.setView(std::move(view));
    emit changed();
}

void Reconciliation::offerToCancel(std::optional<int> link)
{
    // What lies at or above the reset line is shown as linked and is asked about alike, but has no link to cancel: Yes
    // there changes nothing.
    if (session_.finishEditing() && prompts().askYesNo(u"האם ברצונך לבטל התאמה זו"_s) && link)
        cancelLinks({*link});
}

bool Reconciliation::cancelLinks(const std::vector<int>& keys)
{
    const Trace trace("cancelRowLink");
    return step([&] {
        for (const int key : keys) {
            writer().cancel(links_.links().at(key));
            links_.remove(key);
        }
        return true;
    });
}

void Reconciliation::createRowLink()
{
    const Trace trace("createRowLinkNow");
    // A marked line may have been deleted or moved to another file since.
    std::erase_if(links_.markedLines, [this](LineRef line) { return !session_.rows().indexOf(line); });
    if (!mayLinkMarked({})) {
        if (links_.markedLines.size() == 1 && links_.markedRows.size() == 1)
            unmarkAll();
    } else if (!step([this] { return linkMarked(); })) {
        unmarkAll();
    }
}

void Reconciliation::unmarkAll()
{
    links_.markedLines.clear();
    unmarkBankRows();
}

bool Reconciliation::mayLinkMarked(std::optional<LineRef> balancingLine) const
{
    std::vector<Line> lines;
    for (const LineRef line : links_.markedLines)
        lines.push_back(writer().stored(line));
    BankRows rows;
    for (const int row : links_.markedRows)
        rows.push_back(bank_[row]);
    const auto refusal = linkRefusal(lines, rows, balancingLine);
    if (refusal)
        prompts().warn(*refusal);
    return !refusal;
}

bool Reconciliation::linkMarked()
{
    const BankRow& row = bank_[links_.markedRows.front()];
    while (links_.markedLines.size() > 1) {
        qint64 difference = toAgorot(row.in) - toAgorot(row.out);
        for (const LineRef ref : links_.markedLines) {
            const Line line = writer().stored(ref);
            difference -= toAgorot(line.in) - toAgorot(line.out);
        }
        if (std::abs(difference) <= OpeningCheck::tolerance)
            break;
        if (!addBalancingLine(row.date, difference))
            return false;
    }
    links_.add(writer().link(links_.markedLines, links_.markedRows, bank_));
    return true;
}

bool Reconciliation::addBalancingLine(QDate date, qint64 difference)
{
    const LineRef balancing = writer().addLine(date, fromAgorot(difference), u"(שורת איזון יתרה)"_s);
    links_.markedLines.push_back(balancing);
    std::vector<qint64> ids;
    for (const LineRef line : links_.markedLines) {
        writer().setDate(line, date);
        ids.push_back(line.id);
    }
    if (!windows_.review({.step = SyncLines::Step::SeveralLinesLink, .ids = ids, .balancingLineId = balancing.id}))
        return false;
    const LineStore store(session_.file(), session_.services().clock);
    std::erase_if(links_.markedLines, [&](LineRef line) { return !store.find(line); });
    return mayLinkMarked(balancing);
}

OpenRows Reconciliation::openRows() const
{
    OpenRows open;
    for (const Line& line : session_.rows().lines()) {
        // A line that a filter hides is neither proposed nor reviewed.
        if (line.date > resetDate() && !links_.isLinked(line.ref) && isShown(line))
            open.lines.push_back(line);
    }
    // A line whose date was typed over keeps its place until the ledger is read again.
    std::ranges::stable_sort(open.lines, {}, &Line::date);
    for (int row = 0; row < std::ssize(bank_); ++row) {
        if (bank_[row].date <= targetDate_ && !links_.isRowLinked(row))
            open.bankRows.push_back(row);
    }
    for (const Line& line : open.lines)
        open.lineRows.push_back(session_.rows().rowOf(line.ref).value_or(-1));
    open.resetLineRow = session_.rows().firstRowAfter(resetDate()) - 1;
    open.lineRowCount = session_.rows().count();
    const QSet<int> openLineRows(open.lineRows.begin(), open.lineRows.end());
    for (int row = open.resetLineRow + 1; row < open.lineRowCount; ++row) {
        if (const Line* line = session_.rows().lineAt(row); line && line->date && !openLineRows.contains(row))
            open.otherRows.emplace_back(row, *line->date);
    }
    open.resetBankRow = rowsUpTo(bank_, resetDate()) - 1;
    open.targetDate = targetDate_;
    // Lines hidden as linked have no rows, yet they lie below the reset line all the same: only a grid with nothing
    // there is left unsearched.
    open.bothGridsGoOn = hasNewBankRows() && std::ranges::any_of(session_.rows().lines(), [this](const Line& line) {
                             return line.date > resetDate() && isShown(line);
                         });
    return open;
}

void Reconciliation::apply(const std::vector<Proposal>& proposals, const std::function<void()>& onStep)
{
    unmarkAll();
    step([&] {
        for (const Proposal& proposal : proposals) {
            if (onStep)
                onStep();
            if (proposal.decision != Proposal::Decision::Accepted)
                continue;
            if (const auto refusal = linkRefusal({proposal.line}, {bank_[proposal.bankRow]}, {}))
                prompts().warn(*refusal);
            else
                links_.add(writer().link({proposal.line.ref}, {proposal.bankRow}, bank_));
        }
        return true;
    });
}

} // namespace pekova
