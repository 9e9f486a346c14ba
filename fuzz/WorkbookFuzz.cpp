// The reader of .xls and .xlsx files, told apart by content as a user's file would be. A mutated wrapper seldom
// passes its own checks, so the first byte may also ask for the rest to be wrapped soundly before it is read.

#include "FuzzInput.h"

#include "platform/Failure.h"
#include "platform/Zip.h"
#include "workbook/Biff.h"
#include "workbook/Container.h"
#include "workbook/SheetReader.h"

#include <QBuffer>

namespace {

using namespace pekova;

enum class Wrapping : std::uint8_t { None, Biff, Xlsx };

/// The sheet, the shared strings and the styles, apart at zero bytes, in a workbook that leads to the sheet.
QByteArray xlsxAround(const QByteArray& parts)
{
    const QList<QByteArray> xml = parts.split('\0');
    const QByteArray members[][2] = {
        {"xl/workbook.xml", "<workbook><sheets><sheet name=\"a\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "</Relationships>"},
        {"xl/worksheets/sheet1.xml", xml.value(0)},
        {"xl/sharedStrings.xml", xml.value(1)},
        {"xl/styles.xml", xml.value(2)}};
    QBuffer zip;
    zip.open(QIODevice::WriteOnly);
    {
        ZipWriter writer(zip);
        const QFileInfo source(fuzz::inputFile({}, u"member"_s));
        for (const auto& [name, content] : members) {
            if (content.isEmpty())
                continue;
            fuzz::require(writer.beginMember(QString::fromLatin1(name), source) && writer.write(content) &&
                              writer.endMember(),
                          "the members can be zipped");
        }
    }
    return zip.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray rest = fuzz::bytesOf(data + 1, size - 1);
    try {
        QByteArray file;
        switch (Wrapping(data[0] % 3)) {
        case Wrapping::None:
            file = rest;
            break;
        case Wrapping::Biff:
            file = container::compoundFile(biff::streamName, {rest});
            break;
        case Wrapping::Xlsx:
            file = xlsxAround(rest);
            break;
        }
        const UsedRange range = readFirstSheet(fuzz::inputFile(file));
        for (const auto& row : range.rows)
            fuzz::require(std::ssize(row) <= range.width, "no row is wider than the used range");
    } catch (const Failure&) {
    }
    return 0;
}
