#include "ledger/Ledger.h"

#include "core/DataFile.h"
#include "core/FileDefaults.h"
#include "ledger/LineStore.h"
#include "ledger/ResetLine.h"

#include <future>

namespace pekova {
namespace {

/// Below so many ids, threads and connections of their own would cost more than they save.
constexpr qint64 idsReadInParts = 20'000;
constexpr int partCount = 2;

/// Each part reads every so many lines on a connection and a thread of its own, and sorts them. Empty when a part
/// failed, or a change reached the file while they were read.
std::optional<std::vector<Line>> readInParts(const QString& path)
{
    struct Part {
        std::unique_ptr<DataFile> file;
        qint64 version = 0;
        std::vector<Line> lines;
    };
    std::vector<std::future<Part>> reading;
    for (int part = 0; part < partCount; ++part) {
        reading.push_back(std::async(std::launch::async, [path, part] {
            auto file = std::make_unique<DataFile>(path, DataFile::Access::ReadOnly);
            // A reading that passes once over the file keeps no page for long.
            file->exec(u"PRAGMA cache_size = -2048"_s);
            // In one transaction, so that the version is that of the lines.
            file->exec(u"BEGIN"_s);
            const qint64 version = file->dataVersion();
            std::vector<Line> lines = readLines(*file, LineTable::Ledger, u"id % %1 = ?"_s.arg(partCount), {part});
            file->exec(u"COMMIT"_s);
            sortCanonically(lines);
            return Part{std::move(file), version, std::move(lines)};
        }));
    }
    try {
        std::vector<Part> parts;
        for (std::future<Part>& part : reading)
            parts.push_back(part.get());
        // No change since any part began, so that all read the file as it is now.
        std::vector<std::vector<Line>> sorted;
        for (Part& part : parts) {
            if (part.file->dataVersion() != part.version)
                return std::nullopt;
            sorted.push_back(std::move(part.lines));
        }
        return mergeCanonically(std::move(sorted));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

Ledger readLedger(const DataFile& file, std::vector<Line> lines)
{
    return {.lines = std::move(lines),
            .classification = Classification::load(file),
            .autoPairing = AutoPairing::load(file),
            .credit = CreditLines::load(file),
            .resetDate = readResetDate(file),
            .coloringRules = fileDefault<QString>(file, u"ColoringRules"_s).value_or(QString())};
}

Ledger readLedger(const DataFile& file)
{
    return readLedger(file, readSortedLines(file));
}

std::vector<Line> readSortedLines(const DataFile& file)
{
    // Other connections see only what is stored.
    const bool isLarge =
        file.value<qint64>(u"SELECT max(id) FROM "_s + tableName(LineTable::Ledger)).value_or(0) >= idsReadInParts;
    if (isLarge && !file.isInTransaction()) {
        if (auto lines = readInParts(file.path()))
            return std::move(*lines);
    }
    std::vector<Line> lines = readLines(file, LineTable::Ledger);
    sortCanonically(lines);
    return lines;
}

void applyAutoPair(const Ledger& ledger, Line& line)
{
    const Side side = line.kind ? line.kind->side : Side::Expense;
    const Pairing pairing = ledger.autoPairing.pairingFor(line.detail, line.comment, side, ledger.classification);
    if (pairing.kind)
        line.kind = pairing.kind;
    line.typeNum = pairing.typeNum.value_or(line.typeNum);
}

} // namespace pekova
