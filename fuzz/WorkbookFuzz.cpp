// The reader of .xls and .xlsx files, told apart by content as a user's file would be.

#include "FuzzInput.h"

#include "platform/Failure.h"
#include "workbook/SheetReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pekova;
    try {
        const UsedRange range = readFirstSheet(fuzz::inputFile(fuzz::bytesOf(data, size)));
        for (const auto& row : range.rows)
            fuzz::require(std::ssize(row) <= range.width, "no row is wider than the used range");
    } catch (const Failure&) {
    }
    return 0;
}
