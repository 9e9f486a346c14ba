// The text sources of the converter: delimited, tab-limited, accounting exports and UTF-16 files.

#include "FuzzInput.h"

#include "converter/TextSource.h"
#include "platform/Failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pekova;
    // The first two bytes choose the job's options, the rest is the file.
    if (size < 2)
        return 0;
    using enum SourceFormat;
    constexpr SourceFormat formats[] = {Csv, Unicode, TabLimited, Hashavshevet};
    Job job;
    job.format = nameOf(formats[data[0] % std::size(formats)]);
    job.reverseHebrew = (data[0] & 0x10) != 0;
    job.skip = data[1] % 5 - 2;
    job.dateColumn = (data[1] >> 3) % 4;
    job.source = fuzz::inputFile(fuzz::bytesOf(data + 2, size - 2));
    try {
        int lastPercent = -1;
        const TextTable table = readTextSource(job, QDate(2026, 6, 15), [&](int percent) {
            fuzz::require(percent > lastPercent && percent <= 100, "the share done grows up to 100");
            lastPercent = percent;
        });
        for (const QStringList& row : table.rows)
            fuzz::require(row.size() <= table.width, "no row is wider than the table");
    } catch (const Failure&) {
    }
    return 0;
}
