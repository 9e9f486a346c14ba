#include "converter/TextSource.h"

#include "converter/FieldText.h"
#include "converter/HebrewText.h"
#include "platform/Failure.h"
#include "platform/TextFile.h"
#include "workbook/TypedInput.h"

#include <QStringDecoder>

namespace pekova {
namespace {

constexpr char dosEndOfFile = 0x1A;

QString decodeSource(const Job& job)
{
    QByteArray bytes = readFile(job.source);
    if (job.is(SourceFormat::Unicode))
        return QStringDecoder(bytes.startsWith("\xFE\xFF") ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE)
            .decode(bytes);
    if (bytes.endsWith(dosEndOfFile))
        bytes.chop(1);
    if (job.is(SourceFormat::Hashavshevet) && !bytes.isValidUtf8())
        bytes = dosHebrewToWindows(std::move(bytes));
    return decodeText(bytes);
}

/// A Unicode line ends at a carriage return and line feed, and a delimited one at a carriage return with or without a
/// line feed; a line break of another kind within a line belongs to its field. A file without carriage returns
/// ends its lines at line feeds.
QList<QStringView> splitLines(QStringView text, bool isUnicode)
{
    QList<QStringView> lines;
    if (!text.contains(u'\r')) {
        for (const QStringView line : text.tokenize(u'\n'))
            lines << line;
        return lines;
    }
    const QStringView end = isUnicode ? QStringView(u"\r\n") : QStringView(u"\r");
    for (const QStringView piece : text.tokenize(end))
        lines << (!isUnicode && !lines.isEmpty() && piece.startsWith(u'\n') ? piece.sliced(1) : piece);
    return lines;
}

bool isBlank(QStringView line)
{
    return std::ranges::all_of(line, [](QChar c) { return c == u' '; });
}

class TextReader {
public:
    TextReader(const Job& job, QDate today)
        : job_(job), format_(*formatNamed(job.format)), isUnicode_(format_ == SourceFormat::Unicode),
          oldestDate_(today.year() - 1, 1, 1)
    {}

    TextTable read(const PercentDone& percentDone)
    {
        const QString text = decodeSource(job_);
        const QList<QStringView> lines = linesToRead(text);
        // A Unicode line shows the lines done before it, and the bar is full at the last one; a delimited line
        // shows itself done.
        const double lastStep = isUnicode_ ? double(std::max<qsizetype>(lines.size() - 1, 1)) : double(lines.size());
        for (qsizetype index = 0, percent = -1; index < lines.size(); ++index) {
            // The bar moves when the percentage, rounded to a whole one, changes.
            const double done = double(isUnicode_ ? index : index + 1);
            if (const auto reached = qRound(done * 100 / lastStep); reached != percent)
                percentDone(int(percent = reached));
            if (isUnicode_)
                addUnicodeLine(lines[index]);
            else
                addDelimitedLine(lines[index]);
        }
        table_.isAllText = isUnicode_;
        table_.width = fieldCount_ - job_.skipFirst() - job_.skipLast();
        if (!lines.isEmpty() && table_.width < 1)
            throw Failure(u"לא נותרו טורים בקובץ לאחר הדילוג."_s);
        return std::move(table_);
    }

private:
    QList<QStringView> linesToRead(QStringView text) const
    {
        QList<QStringView> lines = splitLines(text, isUnicode_);
        if (!isUnicode_) {
            lines.erase(std::ranges::find_if(lines, &QStringView::isEmpty), lines.end());
            return lines;
        }
        while (!lines.isEmpty() && isBlank(lines.last()))
            lines.removeLast();
        if (lines.isEmpty())
            throw Failure(u"אין בקובץ שורות להמרה."_s);
        return lines;
    }

    QStringList split(QStringView line) const
    {
        if (format_ == SourceFormat::Csv)
            return splitQuotedLine(line, u',');
        return line.toString().split(format_ == SourceFormat::Hashavshevet ? u';' : u'\t');
    }

    /// The first line sets the width, and a blank line keeps its row.
    void addUnicodeLine(QStringView line)
    {
        const QStringList fields = split(line);
        if (table_.rows.empty())
            fieldCount_ = int(fields.size());
        const int end = fieldCount_ - job_.skipLast();
        if (!isBlank(line) && fields.size() < end)
            throw Failure(u"בשורה %1 יש פחות שדות מאשר בשורה הראשונה."_s.arg(table_.rows.size() + 1));
        addRow(fields, isBlank(line) ? 0 : end);
    }

    /// The widest line sets the width. The first line is the header, and is kept whatever its date cell holds.
    void addDelimitedLine(QStringView line)
    {
        const QStringList fields = split(line);
        if (job_.dateColumn != 0 && !table_.rows.empty() && !hasRecentDate(fields))
            return;
        fieldCount_ = std::max(fieldCount_, int(fields.size()));
        addRow(fields, int(fields.size()) - job_.skipLast());
    }

    bool hasRecentDate(const QStringList& fields) const
    {
        const QString text = cleanFieldText(fields.value(job_.dateColumn - 1), false);
        const auto cell = dateInField(text);
        return cell && hasTwoSeparatorsOfAKind(text) && cell->date >= oldestDate_;
    }

    void addRow(const QStringList& fields, int end)
    {
        QStringList& row = table_.rows.emplace_back();
        row.reserve(std::max(end - job_.skipFirst(), 0));
        for (int index = job_.skipFirst(); index < end; ++index)
            row << cleanFieldText(fields[index], job_.reverseHebrew);
    }

    const Job& job_;
    const SourceFormat format_;
    const bool isUnicode_;
    const QDate oldestDate_;
    int fieldCount_ = 0;
    TextTable table_;
};

} // namespace

TextTable readTextSource(const Job& job, QDate today, const PercentDone& percentDone)
{
    return TextReader(job, today).read(percentDone);
}

} // namespace pekova
