#include "workbook/XlsWriter.h"

#include "platform/Failure.h"
#include "platform/TextFile.h"
#include "workbook/BiffWriter.h"
#include "workbook/Container.h"
#include "workbook/XlsFormats.h"

namespace pekova {
namespace {

using biff::Record;

enum Substream { Globals = 0x05, Worksheet = 0x10 };

void beginSubstream(biff::Writer& out, Substream kind)
{
    constexpr int build = 0x0DBB;
    constexpr int year = 1996;
    out.begin(Record::BeginOfFile).putWords({biff::version8, kind, build, year, 0, 0, 6, 0});
}

biff::Writer& putBlock(biff::Writer& out, const CellBlock& block)
{
    return out.putWords({block.top, block.bottom, block.left, block.right});
}

class XlsWriter {
public:
    XlsWriter(const Sheet& sheet, const Progress& progress) : sheet_(sheet), progress_(progress)
    {
        // Most sheets have a text or two of their own in a row, and the rest repeat.
        strings_.expect(2 * qsizetype(sheet.height()));
    }

    /// The workbook's stream, whose two parts are large enough not to be joined before they are written.
    QByteArray file()
    {
        writeSheet();
        QByteArray start = globals();
        // The globals say where the sheet begins, which is at their own end.
        qToLittleEndian(quint32(start.size()), start.data() + sheetOffsetAt_);
        return container::compoundFile(biff::streamName, {start, out_.bytes()});
    }

private:
    void writeSheet()
    {
        const int width = sheet_.width();
        beginSubstream(out_, Worksheet);
        for (int index = 0; index < width; ++index) {
            const SheetColumn column = sheet_.column(index);
            out_.begin(Record::ColumnInfo)
                .putWords({index, index, int(column.width * 256), XlsFormats::plainFormat, column.isHidden, 0});
        }
        out_.begin(Record::Dimensions).put(quint32(0), quint32(sheet_.height())).putWords({0, width, 0});
        writeCells(sheet_, progress_, [&](const SheetCell& cell, CellPlace at) { writeCell(cell, at); });
        writeView();
        for (const CellBlock& block : sheet_.merges)
            putBlock(out_.begin(Record::MergedCells).putWords({1}), block);
        writeConditions();
        out_.begin(Record::EndOfFile);
    }

    void writeView()
    {
        enum { Usual = 0x06B6, RightToLeft = 0x0040, Frozen = 0x0108, GridColour = 64 };
        enum ActivePane { AfterBoth, AfterColumns, AfterRows };
        const auto [rows, columns] = sheet_.frozen;
        const bool isFrozen = rows > 0 || columns > 0;
        const int options = Usual | (sheet_.isRightToLeft ? RightToLeft : 0) | (isFrozen ? Frozen : 0);
        out_.begin(Record::Window2).putWords({options, 0, 0, GridColour, 0, 0, 0, 0, 0});
        if (!isFrozen)
            return;
        const int pane = rows == 0 ? AfterColumns : columns == 0 ? AfterRows : AfterBoth;
        out_.begin(Record::Pane).putWords({columns, rows, rows, columns, pane});
        // The panes are frozen at the selected cell, which the workbook opens on.
        out_.begin(Record::Selection).put(quint8(pane)).putWords({rows, columns, 0, 1, rows, rows});
        out_.put(quint8(columns), quint8(columns));
    }

    /// The conditions of one block must stand together.
    void writeConditions()
    {
        constexpr int alwaysRecalculated = 1;
        std::vector<ConditionalFormat> left = sheet_.conditions;
        for (int id = 0; !left.empty(); ++id) {
            const CellBlock block = left.front().block;
            const auto isHere = [&](const ConditionalFormat& each) { return each.block == block; };
            out_.begin(Record::ConditionalArea)
                .putWords({int(std::ranges::count_if(left, isHere)), id << 1 | alwaysRecalculated});
            putBlock(putBlock(out_, block).putWords({1}), block);
            for (const ConditionalFormat& condition : left)
                if (isHere(condition))
                    writeCondition(condition);
            std::erase_if(left, isHere);
        }
    }

    void writeCondition(const ConditionalFormat& condition)
    {
        const CellPlace corner{condition.block.top, condition.block.left};
        const bool compares = condition.test != ConditionTest::FormulaHolds;
        const auto length = biff::Writer().putTokens(condition.formula, corner).bytes().size();
        out_.begin(Record::Condition)
            .put(quint8(conditionType(condition.test)), quint8(compares ? int(condition.test) : 0))
            .putWords({int(length), 0});
        formats_.putConditionLook(out_, condition);
        out_.putTokens(condition.formula, corner);
    }

    biff::Writer& beginCell(Record record, const SheetCell& cell, CellPlace place)
    {
        return out_.begin(record).putWords({place.row, place.column, formats_.indexOf(cell, place.column)});
    }

    void writeCell(const SheetCell& cell, CellPlace place)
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
        } else if (cell.isUsed()) {
            beginCell(Record::Blank, cell, place);
        }
    }

    void writeFormula(const SheetCell& cell, CellPlace place)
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
            out.begin(Record::FormulaText).putLongText(*text);
    }

    QByteArray globals()
    {
        constexpr int utf16 = 1200;
        biff::Writer out;
        beginSubstream(out, Globals);
        out.begin(Record::CodePage).putWords({utf16});
        // Place and size, scroll bars and tabs shown, the first sheet selected, and the width of the tabs.
        out.begin(Record::Window1).putWords({0, 0, 16000, 10000, 0x38, 0, 0, 1, 600});
        formats_.write(out);
        out.begin(Record::BoundSheet);
        sheetOffsetAt_ = out.bytes().size();
        out.put(quint32(0), quint16(0), quint8(sheetName.size())).putCharacters(sheetName);
        out.begin(Record::SharedStrings).put(labelCount_, quint32(strings_.entries().size()));
        for (const QString& text : strings_.entries())
            out.putLongText(text);
        return out.begin(Record::EndOfFile).bytes();
    }

    const Sheet& sheet_;
    const Progress& progress_;
    biff::Writer out_;
    Catalogue<QString> strings_;
    XlsFormats formats_;
    quint32 labelCount_ = 0;
    qsizetype sheetOffsetAt_ = 0;
};

} // namespace

bool fitsXls(const Sheet& sheet)
{
    return sheet.height() <= biff::mostRows && sheet.width() <= biff::mostColumns;
}

QByteArray xlsFile(const Sheet& sheet, const Progress& progress)
{
    if (!fitsXls(sheet))
        throw Failure(u"בקובץ XLS יש מקום ל-65,536 שורות ול-256 טורים בלבד."_s);
    return XlsWriter(sheet, progress).file();
}

void writeXls(const QString& path, CellRows rows)
{
    Sheet sheet{.rows = std::move(rows), .isRightToLeft = true};
    const QByteArray file = xlsFile(sheet);
    const std::jthread dropping = dropBeside(std::move(sheet.rows));
    replaceFile(path, file);
}

} // namespace pekova
