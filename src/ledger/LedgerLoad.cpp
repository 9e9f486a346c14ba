#include "ledger/LedgerLoad.h"

#include "accounts/Conversion.h"
#include "accounts/CreditChanges.h"
#include "classification/DefaultLists.h"
#include "core/DataFile.h"
#include "ledger/FirstLoadAhead.h"
#include "ledger/LineStore.h"
#include "ledger/Repairs.h"
#include "platform/Trace.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace pekova {

namespace {

/// Every line of a merged file is later than this.
const QDate mergedResetDate(1995, 1, 1);

void deleteLineOfUnknownKind(Services services, DataFile& file, const Line& line)
{
    services.prompts.show(
        {.text = u"נמצאה שורה ללא סיווג חוקי. השורה תמחק מהפקובה\n"_s + (line.kind ? line.kind->shown() : QString()),
         .icon = Message::Icon::Warning,
         .title = u"סיווג לא חוקי"_s});
    LineStore(file, services.clock).remove(line.ref);
}

/// `marked` are the lines that carry the mark now.
void keepResetMarkLast(Prompts& prompts, DataFile& file, const Ledger& ledger, const std::vector<qint64>& marked)
{
    if (!ledger.resetDate) {
        prompts.warn(u"no line with zee found"_s);
        return;
    }
    if (marked.size() > 1)
        prompts.warn(u"more than one line with zee in database"_s);
    const auto firstOpen = std::ranges::upper_bound(ledger.lines, ledger.resetDate, {}, &Line::date);
    // The reset line itself is gone, as when its kind was unknown, and every line is later than its date.
    if (firstOpen == ledger.lines.begin())
        prompts.warn(u"ipus line problem in readDB"_s);
    const Line& last = firstOpen == ledger.lines.begin() ? *firstOpen : *std::prev(firstOpen);
    if (file.isWritable() && marked != std::vector{last.ref.id})
        moveResetMark(file, last.ref);
}

void convertByFactors(const DataFile& file, Ledger& ledger, MergedView view)
{
    struct Source {
        size_t account = 0;
        QString path;
    };
    QHash<qint64, Source> sources;
    for (Statement row = file.prepare(u"SELECT id, zee, FileSource FROM pekova"_s); row.next();)
        sources.insert(row.integer(0), {size_t(row.integer(1)), row.text(2)});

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

Ledger loadLedger(Services services, DataFile& file, FirstLoadAhead* ahead)
{
    const Trace trace("readDB");
    if (file.isWritable()) {
        guarded(services.prompts, [&] { applyAutoPairs(file); });
        guarded(services.prompts, [&] { storeMainCreditAboveZero(file); });
    }
    Ledger ledger = ahead ? ahead->withoutLines.take(file) : readLedger(file);
    if (ahead)
        ledger.lines = ahead->lines.take(file);
    reportMissingTypes(ledger.classification, services.prompts);
    dropLinesOfUnknownKind(services, file, ledger);
    if (!ahead || ahead->finds(FirstCheck::NewLineMarks, file))
        findTypedLine(services, file, ledger);
    if (!ledger.lines.empty())
        keepResetMarkLast(services.prompts, file, ledger, ahead ? ahead->resetMarks.take(file) : readResetMarks(file));
    return ledger;
}

Ledger loadMergedLedger(Services services, DataFile& file, MergedView view)
{
    const Trace trace("readDB");
    Ledger ledger = readLedger(file);
    dropLinesOfUnknownKind(services, file, ledger);
    convertMergedLines(services, file, ledger, view);
    findTypedLine(services, file, ledger);
    return ledger;
}

void convertMergedLines(Services services, const DataFile& file, Ledger& ledger, MergedView view)
{
    ledger.resetDate = mergedResetDate;
    ledger.merged = MergedAccounts::load(file, services.settings);
    convertByFactors(file, ledger, view);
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

void dropLinesOfUnknownKind(Services services, DataFile& file, Ledger& ledger)
{
    const auto isUnknown = [&](const Line& line) { return !line.kind || !ledger.classification.hasKind(*line.kind); };
    for (Line& line : ledger.lines) {
        if (!isUnknown(line))
            continue;
        if (file.isWritable())
            deleteLineOfUnknownKind(services, file, line);
        else if (line.kind)
            // As opening for writing would repair it; leaving its money out would falsify every later balance.
            line.kind->number = 0;
    }
    std::erase_if(ledger.lines, isUnknown);
}

} // namespace pekova
