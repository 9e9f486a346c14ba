// The array file by which the main program hands an export to pekovaDat, read, built into a sheet and written as
// pekovaDat does.

#include "FuzzInput.h"

#include "platform/Failure.h"
#include "workbook/ArrayFile.h"
#include "workbook/Sheet.h"
#include "workbook/XlsWriter.h"
#include "workbook/XlsxWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pekova;
    // The first byte is the verb, which says what kind of export the file holds, and its top bit asks for .xlsx.
    if (size < 1)
        return 0;
    const auto kind = ExportKind((data[0] & 0x7F) % (int(ExportKind::SuppliersCustomersReport) + 1));
    try {
        ExportJob job = readArrayFile(fuzz::inputFile(fuzz::bytesOf(data + 1, size - 1)), kind);
        const Sheet sheet = buildSheet(std::move(job), QDate(2026, 6, 15));
        if ((data[0] & 0x80) != 0 || !fitsXls(sheet))
            xlsxFile(sheet);
        else
            xlsFile(sheet);
    } catch (const Failure&) {
    }
    return 0;
}
