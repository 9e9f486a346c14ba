#include "workbook/Biff.h"
#include "workbook/Container.h"
#include "workbook/SheetParsers.h"

#include <QHash>
#include <QtEndian>

#include <bit>

namespace pekova {
namespace {

using biff::Record;

/// Walks the records of a stream. Reading past a record's end goes on into its continuation.
class RecordReader {
public:
    explicit RecordReader(QByteArray stream) : stream_(std::move(stream)) {}

    void seek(qsizetype offset) { end_ = offset; }
    qsizetype remaining() const { return end_ - at_; }

    Record next()
    {
        if (end_ + biff::headerSize > stream_.size())
            throw DamagedWorkbook();
        const char* header = stream_.constData() + end_;
        at_ = end_ + biff::headerSize;
        end_ = at_ + qFromLittleEndian<quint16>(header + 2);
        if (end_ > stream_.size())
            throw DamagedWorkbook();
        return Record{qFromLittleEndian<quint16>(header)};
    }

    template <typename Number>
    Number read()
    {
        if (remaining() == 0)
            enterContinuation();
        if (remaining() < qsizetype(sizeof(Number)))
            throw DamagedWorkbook();
        at_ += sizeof(Number);
        return qFromLittleEndian<Number>(stream_.constData() + at_ - sizeof(Number));
    }

    void skip(qsizetype count)
    {
        for (; count > remaining(); enterContinuation())
            count -= remaining();
        at_ += count;
    }

    QString readText()
    {
        enum { Wide = 1, Phonetic = 4, Rich = 8, RunSize = 4 };
        QString text(read<quint16>(), Qt::Uninitialized);
        auto flags = read<quint8>();
        qsizetype trailer = flags & Rich ? read<quint16>() * RunSize : 0;
        trailer += flags & Phonetic ? read<quint32>() : 0;
        for (QChar& c : text) {
            // A continuation says anew how wide its characters are.
            if (remaining() == 0)
                flags = read<quint8>();
            c = char16_t(flags & Wide ? read<quint16>() : read<quint8>());
        }
        skip(trailer);
        return text;
    }

private:
    void enterContinuation()
    {
        if (next() != Record::Continue)
            throw DamagedWorkbook();
    }

    const QByteArray stream_;
    qsizetype at_ = 0;
    qsizetype end_ = 0;
};

/// A number packed into 30 bits: an integer or the top of a double, perhaps times a hundred.
double unpack(quint32 rk)
{
    const double number = rk & 2 ? double(qint32(rk) >> 2) : std::bit_cast<double>(quint64(rk & ~3U) << 32);
    return rk & 1 ? number / 100 : number;
}

class XlsParser {
public:
    explicit XlsParser(QByteArray stream) : in_(std::move(stream)) {}

    UsedRange parse()
    {
        expectBeginning();
        for (Record record = in_.next(); record != Record::EndOfFile; record = in_.next())
            readGlobal(record);
        if (!firstSheet_)
            throw DamagedWorkbook();
        in_.seek(*firstSheet_);
        expectBeginning();
        // A chart inside the sheet has a beginning, an end and cells of its own.
        for (int depth = 1; depth > 0;) {
            const Record record = in_.next();
            depth += (record == Record::BeginOfFile) - (record == Record::EndOfFile);
            if (depth == 1)
                readSheetRecord(record);
        }
        return cells_.take();
    }

private:
    void expectBeginning()
    {
        if (in_.next() != Record::BeginOfFile || in_.read<quint16>() != biff::version8)
            throw DamagedWorkbook();
    }

    void readGlobal(Record record)
    {
        if (record == Record::FilePass) {
            throw DamagedWorkbook();
        } else if (record == Record::Date1904) {
            cells_.countsFrom1904 = in_.read<quint16>() != 0;
        } else if (record == Record::NumberFormat) {
            const int index = in_.read<quint16>();
            const QString format = in_.readText();
            numberFormats_[index] = format.compare(u"General", Qt::CaseInsensitive) == 0 ? QString() : format;
        } else if (record == Record::CellFormat) {
            in_.skip(2);
            const int index = in_.read<quint16>();
            cellFormats_ << numberFormats_.value(index, builtInNumberFormat(index));
        } else if (record == Record::BoundSheet && !firstSheet_) {
            const auto offset = in_.read<quint32>();
            if (const bool isWorksheet = in_.read<quint16>() >> 8 == 0; isWorksheet)
                firstSheet_ = offset;
        } else if (record == Record::SharedStrings) {
            in_.skip(4);
            for (auto count = in_.read<quint32>(); count > 0; --count)
                strings_ << in_.readText();
        }
    }

    void readSheetRecord(Record record)
    {
        switch (record) {
        case Record::QueryTable:
            cells_.hasQueryTables = true;
            break;
        case Record::Number:
        case Record::Rk:
        case Record::MultipleRk:
        case Record::SharedLabel:
        case Record::Label:
        case Record::BoolOrError:
        case Record::Formula:
            readCells(record);
            break;
        default:
            break;
        }
    }

    void readCells(Record record)
    {
        const int row = in_.read<quint16>();
        int column = in_.read<quint16>();
        do {
            const QString format = cellFormats_.value(in_.read<quint16>());
            cells_.add(row, column++, readValue(record), format);
        } while (record == Record::MultipleRk && in_.remaining() > qsizetype(sizeof(quint16)));
    }

    CellValue readValue(Record record)
    {
        switch (record) {
        case Record::Number:
            return std::bit_cast<double>(in_.read<quint64>());
        case Record::SharedLabel:
            return sharedText(strings_, in_.read<quint32>());
        case Record::Label:
            return in_.readText();
        case Record::BoolOrError: {
            const auto code = in_.read<quint8>();
            return in_.read<quint8>() ? CellValue(CellError{code}) : CellValue(code != 0);
        }
        case Record::Formula:
            return readResult();
        default:
            return unpack(in_.read<quint32>());
        }
    }

    CellValue readResult()
    {
        const auto bits = in_.read<quint64>();
        if (bits >> 48 != biff::notANumber)
            return std::bit_cast<double>(bits);
        const auto code = quint8(bits >> 16);
        switch (biff::ResultKind(quint8(bits))) {
        case biff::ResultKind::Text:
            // The tokens of a shared formula may stand between the cell and its text.
            while (in_.next() != Record::FormulaText) {
            }
            return in_.readText();
        case biff::ResultKind::Bool:
            return code != 0;
        case biff::ResultKind::Error:
            return CellError{code};
        default:
            return QString();
        }
    }

    RecordReader in_;
    QHash<int, QString> numberFormats_;
    QStringList cellFormats_;
    QStringList strings_;
    std::optional<qsizetype> firstSheet_;
    UsedRangeBuilder cells_;
};

} // namespace

UsedRange parseXls(const QByteArray& file)
{
    auto stream = container::readCompoundStream(file, biff::streamName);
    if (!stream)
        throw DamagedWorkbook();
    return XlsParser(std::move(*stream)).parse();
}

} // namespace pekova
