#include "ledger/LedgerLoad.h"

#include "accounts/Conversion.h"
#include "accounts/CreditChanges.h"
#include "classification/DefaultLists.h"
#include "core/Amounts.h"
#include "core/DataFile.h"
#include "ledger/FirstLoadAhead.h"
#include "ledger/LineStore.h"
#include "ledger/Repairs.h"
#include "platform/Trace.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <optional>

namespace pekova {

namespace {

/// Every line of a merged file is later than this.
const QDate mergedResetDate(1995, 1, 1);

/// The general kind that a line without a valid one goes to: that of the side that its kind's sign gives, or, without a
/// kind, that its amounts give.
Kind sideKindOf(const Line& line)
{
    if (line.kind)
        return {.side = line.kind->side};
    if (toAgorot(line.in) != 0 && toAgorot(line.out) == 0)
        return {.side = Side::Income};
    if (toAgorot(line.out) != 0)
        return {.side = Side::Expense};
    return {.side = sideOfType(line.typeNum).value_or(Side::Expense)};
}

/// Says once where the lines went.
void tellWhereUnclassifiedLinesWent(Prompts& prompts, const Classification& lists, const std::map<Kind, int>& moved)
{
    int total = 0;
    QStringList targets;
    for (const auto& [kind, count] : moved) {
        total += count;
        const QString name = lists.kindName(kind);
        targets << (name.isEmpty() ? kind.shown() : kind.shown() + u' ' + name) +
                       (count == 1 ? u": שורה אחת"_s : u": %1 שורות"_s.arg(count));
    }
    const QString text =
        total == 1
            ? u"נמצאה שורה ללא סיווג חוקי. השורה נשארה בפקובה עם סכומה, בסיווג הכללי של צדה:\n"_s
            : u"נמצאו %1 שורות ללא סיווג חוקי. השורות נשארו בפקובה עם סכומיהן, בסיווג הכללי של צדן:\n"_s.arg(total);
    prompts.show({.text = text + targets.join(u'\n'), .icon = Message::Icon::Warning, .title = u"סיווג לא חוקי"_s});
}

/// The reset line's diagnostics are plain boxes, of text and OK alone. Those that count the marks, or find none, have
/// no title of their own.
void tellOfResetMark(Prompts& prompts, const QString& text, bool hasTitle = true)
{
    prompts.show({.text = text, .icon = Message::Icon::None, .title = hasTitle ? QString() : u" "_s});
}

/// `marked` are the lines that carry the mark now.

void keepResetMarkLast(Prompts& prompts, DataFile& file, const Ledger& ledger, const std::vector<qint64>& marked,
                       const LineFilter& filter)
{
    // A filtered reading leaves the mark where it is, for the next full one to place; it counts the marks of the file
    // first, then those among the lines that pass.
    if (filter) {
        if (marked.size() != 1)
            tellOfResetMark(prompts, u"number of ipus lines in DB is %1"_s.arg(marked.size()), false);
        const auto passing = std::ranges::count_if(ledger.lines, [&](const Line& line) {
            return line.ref.table == LineTable::Ledger && std::ranges::count(marked, line.ref.id) > 0 && filter(line);
        });
        for (auto extra = 1; extra < passing; ++extra)
            tellOfResetMark(prompts, u"more than one line with zee in database"_s);
        return;
    }
    if (!ledger.resetDate) {
        tellOfResetMark(prompts, u"no line with zee found"_s, false);
        return;
    }
    // Once for every mark after the first.
    for (size_t extra = 1; extra < marked.size(); ++extra)
        tellOfResetMark(prompts, u"more than one line with zee in database"_s);
    const auto firstOpen = std::ranges::upper_bound(ledger.lines, ledger.resetDate, {}, &Line::date);
    // The reset line itself is not among the lines, and every line is later than its date.
    if (firstOpen == ledger.lines.begin())
        tellOfResetMark(prompts, u"ipus line problem in readDB"_s);
    const Line& last = firstOpen == ledger.lines.begin() ? *firstOpen : *std::prev(firstOpen);
    if (file.isWritable() && marked != std::vector{last.ref.id})
        moveResetMark(file, last.ref);
}

void announce(const LoadSteps& steps, LoadStep step)
{
    if (steps)
        steps(step);
}

void convertByFactors(const DataFile& file, Ledger& ledger, MergedAccounts merged, MergedView view)
{
    ledger.resetDate = mergedResetDate;
    ledger.merged = std::move(merged);
    struct Source {
        size_t account = 0;
        QString path;
    };
    QHash<qint64, Source> sources;
    for (Statement row = file.prepare(u"SELECT id, zee, FileSource FROM pekova"_s); row.next();) {
        // A line names its bank by the bank's index written out; any other text names none, and its amounts stay.
        const QString zee = row.text(1);
        bool isIndex = false;
        const qint64 index = zee.toLongLong(&isIndex);
        const bool namesBank = isIndex && index >= 0 && QString::number(index) == zee;
        sources.insert(row.integer(0), {namesBank ? size_t(index) : ledger.merged.accounts.size(), row.text(2)});
    }

    const auto& accounts = ledger.merged.accounts;
    for (Line& line : ledger.lines) {
        const Source source = sources.value(line.ref.id);
        const double factor = source.account < accounts.size() ? accounts[source.account].factor : 0;
        line.fileSource = source.path;
        const bool isForeign = source.account < accounts.size() && ledger.merged.viewCurrency &&
                               accounts[source.account].currency != ledger.merged.viewCurrency;
        line.isConverted = (factor != 0 && view != MergedView::Full) || (isForeign && view == MergedView::DrillDown);
        for (double* amount : {&line.in, &line.out, &line.realtzefi})
            *amount = reallyConvNum(*amount, factor);
    }
}

} // namespace

bool prepareLedger(Services services, DataFile& file, const FirstLoadWindows& windows, FirstLoadAhead* ahead)
{
    const Trace trace("prepareLedger");
    guarded(services.prompts, [&] { syncWithTemplate(file, windows.classification, services); });
    if (!ahead || ahead->finds(FirstCheck::InvalidNumbers, file))
        refuseInvalidNumbers(file);
    if (!ahead || ahead->finds(FirstCheck::NeedsRepairs, file))
        guarded(services.prompts, [&] { repairLines(file); });
    for (const LineTable table : {LineTable::Ledger, LineTable::History}) {
        const auto hasBad = [&] {
            if (!ahead)
                return hasBadLines(file, table);
            return ahead->finds(table == LineTable::Ledger ? FirstCheck::BadLines : FirstCheck::BadHistoryLines, file);
        };
        if (windows.correctBadLines && hasBad() && !windows.correctBadLines(table))
            return false;
    }
    // After the check for bad lines, which passes over a line that has no reference.
    if (!ahead || ahead->finds(FirstCheck::BlankReferences, file))
        guarded(services.prompts, [&] { storeBlankReferences(file); });

    if (ahead ? !ahead->lacksResetLine.take(file) : !lacksResetLine(file))
        return true;
    const auto choice = windows.askResetLine();
    if (choice)
        createResetLine(file, services.prompts, *choice);
    return choice.has_value();
}

Ledger loadLedger(Services services, DataFile& file, FirstLoadAhead* ahead, const LoadSteps& steps,
                  const LineFilter& filter)
{
    const Trace trace("readDB");
    announce(steps, LoadStep::Lines);
    if (file.isWritable()) {
        guarded(services.prompts, [&] { applyAutoPairs(file); });
        guarded(services.prompts, [&] { storeMainCreditAboveZero(file); });
    }
    std::vector<Line> lines =
        ahead ? std::vector<Line>() : readSortedLines(file, [&steps] { announce(steps, LoadStep::Lines); });
    announce(steps, LoadStep::Kinds);
    Ledger ledger = ahead ? ahead->withoutLines.take(file) : readLedger(file, std::move(lines));
    if (ahead)
        ledger.lines = ahead->lines.take(file);
    reportMissingTypes(ledger.classification, services.prompts);
    classifyLinesOfUnknownKind(services, file, ledger);
    if (!ahead || ahead->finds(FirstCheck::NewLineMarks, file))
        findTypedLine(services, file, ledger);
    // Lines that another program wrote since the first load's repairs get their blanks and their colour name.
    if (file.isWritable())
        guarded(services.prompts, [&] { mendReadLines(file, ledger.lines); });
    if (!ledger.lines.empty())
        keepResetMarkLast(services.prompts, file, ledger, ahead ? ahead->resetMarks.take(file) : readResetMarks(file),
                          filter);
    return ledger;
}

Ledger loadMergedLedger(Services services, DataFile& file, MergedView view, const LoadSteps& steps)
{
    const Trace trace("readDB");
    announce(steps, LoadStep::Banks);
    MergedAccounts merged = MergedAccounts::load(file, services.settings);
    announce(steps, LoadStep::Lines);
    std::vector<Line> lines = readSortedLines(file, [&steps] { announce(steps, LoadStep::Lines); });
    announce(steps, LoadStep::Kinds);
    Ledger ledger = readLedger(file, std::move(lines));
    classifyLinesOfUnknownKind(services, file, ledger);
    convertByFactors(file, ledger, std::move(merged), view);
    findTypedLine(services, file, ledger);
    return ledger;
}

void convertMergedLines(Services services, const DataFile& file, Ledger& ledger, MergedView view)
{
    convertByFactors(file, ledger, MergedAccounts::load(file, services.settings), view);
}

void findTypedLine(Services services, DataFile& file, Ledger& ledger)
{
    if (!file.isWritable())
        return;
    // Few lines carry a mark, and most readings find none, so the lines read are looked through only for a mark.
    std::optional<QSet<qint64>> read;
    const auto isRead = [&](qint64 id) {
        if (!read) {
            read.emplace();
            for (const Line& line : ledger.lines) {
                if (line.ref.table == LineTable::Ledger)
                    read->insert(line.ref.id);
            }
        }
        return read->contains(id);
    };
    std::vector<qint64> typed;
    guarded(services.prompts, [&] { typed = takeNewLineMarks(file, isRead); });
    // Of several, the last in the ledger's order.
    const auto last = std::find_if(ledger.lines.rbegin(), ledger.lines.rend(), [&](const Line& line) {
        return line.ref.table == LineTable::Ledger && std::ranges::count(typed, line.ref.id) > 0;
    });
    if (last != ledger.lines.rend())
        ledger.newLine = last->ref;
}

void classifyLinesOfUnknownKind(Services services, DataFile& file, Ledger& ledger)
{
    const Classification& lists = ledger.classification;
    std::map<Kind, int> moved;
    // The lines are mended together or not at all.
    std::optional<Savepoint> change;
    if (file.isWritable())
        change.emplace(file);
    for (Line& line : ledger.lines) {
        if (line.kind && lists.hasKind(*line.kind))
            continue;
        // A classification that went wrong must not take the line's money out of every later balance.
        line.kind = sideKindOf(line);
        if (!lists.findType(line.typeNum))
            line.typeNum = lists.undefinedType(line.kind->side);
        if (file.isWritable()) {
            file.exec(u"UPDATE %1 SET kind = ?, TypeNum = ? WHERE id = ?"_s.arg(tableName(line.ref.table)),
                      line.kind->stored(), line.typeNum, line.ref.id);
        }
        ++moved[*line.kind];
    }
    if (change)
        change->commit();
    if (moved.empty())
        return;
    // Their new kinds place them elsewhere within their days.
    sortCanonically(ledger.lines);
    // A file that is only read is mended again at each reading; a writable one is told at the one that stores it.
    if (file.isWritable())
        tellWhereUnclassifiedLinesWent(services.prompts, lists, moved);
}

} // namespace pekova
