#include "workbook/XlsWriter.h"

#include "platform/Failure.h"
#include "platform/TextFile.h"
#include "workbook/BiffWriter.h"
#include "workbook/Container.h"

#include <QHash>

namespace pekova {
namespace {

using biff::Record;

constexpr int mostRows = 65536;
constexpr int mostColumns = 256;
constexpr int longestText = 32767;
/// Every workbook begins with this many formats of styles, and with this many fonts.
constexpr int styleCount = 15;
constexpr int fontCount = 4;
constexpr int firstOwnNumberFormat = 164;
enum Substream { Globals = 0x05, Worksheet = 0x10 };

/// Numbers texts in the order in which they are first met.
struct Catalogue {
    int indexOf(const QString& text)
    {
        const auto found = indexes.constFind(text);
        if (found != indexes.cend())
            return *found;
        texts << text;
        return indexes[text] = int(texts.size()) - 1;
    }

    QStringList texts;
    QHash<QString, int> indexes;
};

void beginSubstream(biff::Writer& out, Substream kind)
{
    constexpr int build = 0x0DBB;
    constexpr int year = 1996;
    out.begin(Record::BeginOfFile).putWords({biff::version8, kind, build, year, 0, 0, 6, 0});
}

/// A text with a 16-bit length, which runs on into as many continuations as it needs.
void putLongText(biff::Writer& out, QStringView text)
{
    constexpr int headerAndCharacter = 5;
    if (out.room() < headerAndCharacter)
        out.begin(Record::Continue);
    text = text.left(longestText);
    out.put(quint16(text.size()));
    for (;; out.begin(Record::Continue)) {
        const QStringView piece = text.left((out.room() - 1) / 2);
        out.putCharacters(piece);
        if ((text = text.sliced(piece.size())).isEmpty())
            return;
    }
}

class XlsWriter {
public:
    explicit XlsWriter(const CellRows& rows) : rows_(rows)
    {
        numberFormats_.indexOf({});
        for (const auto& cells : rows)
            width_ = std::max(width_, int(cells.size()));
        if (std::ssize(rows) > mostRows || width_ > mostColumns)
            throw Failure(u"בקובץ XLS יש מקום ל-65,536 שורות ול-256 טורים בלבד."_s);
    }

    QByteArray stream()
    {
        writeSheet();
        // The globals say where the sheet begins, which is at their own end.
        return globals(quint32(globals(0).size())) + sheet_.bytes();
    }

private:
    void writeSheet()
    {
        constexpr int columnWidth = 14 * 256;
        constexpr int rightToLeftWithGrid = 0x06F6;
        constexpr int gridColour = 64;
        beginSubstream(sheet_, Worksheet);
        sheet_.begin(Record::ColumnInfo).putWords({0, std::max(width_ - 1, 0), columnWidth, styleCount, 0, 0});
        sheet_.begin(Record::Dimensions).put(quint32(0), quint32(rows_.size())).putWords({0, width_, 0});
        for (int row = 0; row < std::ssize(rows_); ++row)
            for (int column = 0; column < std::ssize(rows_[row]); ++column)
                writeCell(rows_[row][column], {row, column});
        sheet_.begin(Record::Window2).putWords({rightToLeftWithGrid, 0, 0, gridColour, 0, 0, 0, 0, 0});
        sheet_.begin(Record::EndOfFile);
    }

    biff::Writer& beginCell(Record record, const Cell& cell, CellPlace place)
    {
        const int format = cell.numberFormat.isEmpty() ? 0 : numberFormats_.indexOf(cell.numberFormat);
        return sheet_.begin(record).putWords({place.row, place.column, styleCount + format});
    }

    void writeCell(const Cell& cell, CellPlace place)
    {
        if (cell.formula) {
            writeFormula(cell, place);
        } else if (const auto* number = std::get_if<double>(&cell.value)) {
            beginCell(Record::Number, cell, place).put(*number);
        } else if (const auto* text = std::get_if<QString>(&cell.value)) {
            beginCell(Record::SharedLabel, cell, place).put(quint32(strings_.indexOf(*text)));
            ++labelCount_;
        } else if (const auto* flag = std::get_if<bool>(&cell.value)) {
            beginCell(Record::BoolOrError, cell, place).put(quint8(*flag), quint8(false));
        } else if (const auto* error = std::get_if<CellError>(&cell.value)) {
            beginCell(Record::BoolOrError, cell, place).put(quint8(*error), quint8(true));
        }
    }

    void writeFormula(const Cell& cell, CellPlace place)
    {
        biff::Writer& out = beginCell(Record::Formula, cell, place);
        const auto putResult = [&](biff::ResultKind kind, int code) {
            out.putWords({int(kind), code, 0, biff::notANumber});
        };
        const auto* text = std::get_if<QString>(&cell.value);
        const bool hasText = text && !text->isEmpty();
        if (const auto* number = std::get_if<double>(&cell.value))
            out.put(*number);
        else if (const auto* flag = std::get_if<bool>(&cell.value))
            putResult(biff::ResultKind::Bool, *flag);
        else if (const auto* error = std::get_if<CellError>(&cell.value))
            putResult(biff::ResultKind::Error, int(*error));
        else
            putResult(hasText ? biff::ResultKind::Text : biff::ResultKind::EmptyText, 0);
        out.putWords({0, 0, 0}).putFormula(*cell.formula, place);
        if (hasText)
            putLongText(out.begin(Record::FormulaText), *text);
    }

    QByteArray globals(quint32 sheetOffset) const
    {
        constexpr int utf16 = 1200;
        constexpr QStringView sheetName = u"גיליון1";
        biff::Writer out;
        beginSubstream(out, Globals);
        out.begin(Record::CodePage).putWords({utf16});
        // Place and size, scroll bars and tabs shown, the first sheet selected, and the width of the tabs.
        out.begin(Record::Window1).putWords({0, 0, 16000, 10000, 0x38, 0, 0, 1, 600});
        writeFormats(out);
        out.begin(Record::BoundSheet).put(sheetOffset, quint16(0), quint8(sheetName.size())).putCharacters(sheetName);
        out.begin(Record::SharedStrings).put(labelCount_, quint32(strings_.texts.size()));
        for (const QString& text : strings_.texts)
            putLongText(out, text);
        return out.begin(Record::EndOfFile).bytes();
    }

    void writeFormats(biff::Writer& out) const
    {
        constexpr QStringView font = u"Arial";
        enum { TenPoints = 200, AutomaticColour = 0x7FFF, NormalWeight = 400 };
        enum { OfStyle = 0xFFF5, OfCell = 0x0001, AlignedToBottom = 0x20, OwnNumberFormat = 0x0400, NoFill = 0x20C0 };
        enum { BuiltInStyle = 0x8000, NormalStyle = 0xFF00 };
        for (int index = 0; index < fontCount; ++index)
            out.begin(Record::Font)
                .putWords({TenPoints, 0, AutomaticColour, NormalWeight, 0, 0, 0})
                .put(quint8(font.size()))
                .putCharacters(font);
        const auto numberOf = [](int index) { return index == 0 ? 0 : firstOwnNumberFormat + index - 1; };
        for (int index = 1; index < numberFormats_.texts.size(); ++index)
            putLongText(out.begin(Record::NumberFormat).putWords({numberOf(index)}), numberFormats_.texts[index]);
        for (int index = 0; index < styleCount; ++index)
            out.begin(Record::CellFormat).putWords({0, 0, OfStyle, AlignedToBottom, 0, 0, 0, 0, 0, NoFill});
        for (int index = 0; index < numberFormats_.texts.size(); ++index)
            out.begin(Record::CellFormat)
                .putWords({0, numberOf(index), OfCell, AlignedToBottom, OwnNumberFormat, 0, 0, 0, 0, NoFill});
        out.begin(Record::Style).putWords({BuiltInStyle, NormalStyle});
    }

    const CellRows& rows_;
    int width_ = 0;
    biff::Writer sheet_;
    Catalogue strings_;
    Catalogue numberFormats_;
    quint32 labelCount_ = 0;
};

} // namespace

void writeXls(const QString& path, const CellRows& rows)
{
    replaceFile(path, container::compoundFile(biff::streamName, XlsWriter(rows).stream()));
}

} // namespace pekova
