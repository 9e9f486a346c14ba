#include "platform/Zip.h"
#include "workbook/SheetParsers.h"

#include <QDateTime>
#include <QHash>
#include <QXmlStreamReader>

namespace pekova {
namespace {

constexpr double millisecondsInDay = 24 * 60 * 60 * 1000;

/// The text of a string item, which may be in several runs and have a phonetic guide that is no part of it.
QString readRichText(QXmlStreamReader& xml)
{
    QString text;
    for (int depth = 1; depth > 0 && !xml.hasError();) {
        if (!xml.readNextStartElement())
            --depth;
        else if (xml.name() == u"t")
            text += xml.readElementText();
        else if (xml.name() == u"r")
            ++depth;
        else
            xml.skipCurrentElement();
    }
    return text.replace(u"_x000D_"_s, u"\r"_s);
}

/// The column, from 0, of a reference such as "AB12".
int columnIn(QStringView reference)
{
    int column = 0;
    for (const QChar c : reference.left(3))
        if (c >= u'A' && c <= u'Z')
            column = column * 26 + (c.unicode() - u'A' + 1);
    return column - 1;
}

class XlsxParser {
public:
    explicit XlsxParser(const QByteArray& file) : file_(file) {}

    UsedRange parse()
    {
        const QByteArray sheet = findFirstSheet();
        readStyles();
        forEachElement("xl/sharedStrings.xml", [this](QXmlStreamReader& xml) {
            if (xml.name() == u"si")
                strings_ << readRichText(xml);
        });
        cells_.hasQueryTables = readZipMember(file_, "xl/queryTables/queryTable1.xml").has_value();
        if (!forEachElement(sheet, [this](QXmlStreamReader& xml) { readSheetElement(xml); }))
            throw DamagedWorkbook();
        return cells_.take();
    }

private:
    /// False when the file has no such member.
    template <typename Visit>
    bool forEachElement(const QByteArray& member, Visit visit)
    {
        const auto content = readZipMember(file_, member);
        if (!content)
            return false;
        QXmlStreamReader xml(*content);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement)
                visit(xml);
        if (xml.hasError())
            throw DamagedWorkbook();
        return true;
    }

    QByteArray findFirstSheet()
    {
        QHash<QString, QByteArray> worksheets;
        forEachElement("xl/_rels/workbook.xml.rels", [&](QXmlStreamReader& xml) {
            const auto attributes = xml.attributes();
            const QByteArray target = attributes.value("Target").toUtf8();
            if (attributes.value("Type").endsWith(u"/worksheet"))
                worksheets[attributes.value("Id").toString()] =
                    target.startsWith('/') ? target.sliced(1) : "xl/" + target;
        });
        QByteArray first;
        forEachElement("xl/workbook.xml", [&](QXmlStreamReader& xml) {
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                if (attribute.name() == u"date1904")
                    cells_.countsFrom1904 = attribute.value() == u"1" || attribute.value() == u"true";
                else if (xml.name() == u"sheet" && attribute.name() == u"id" && first.isEmpty())
                    first = worksheets.value(attribute.value().toString());
            }
        });
        return first;
    }

    void readStyles()
    {
        QHash<int, QString> numberFormats;
        bool inCellFormats = false;
        hasStyles_ = forEachElement("xl/styles.xml", [&](QXmlStreamReader& xml) {
            const auto attributes = xml.attributes();
            const int index = attributes.value("numFmtId").toInt();
            if (xml.name() == u"numFmt" && attributes.value("formatCode") != u"General")
                numberFormats[index] = attributes.value("formatCode").toString();
            else if (xml.name() == u"xf" && inCellFormats)
                cellFormats_ << numberFormats.value(index, builtInNumberFormat(index));
            else if (xml.name() == u"cellXfs")
                inCellFormats = true;
        });
    }

    /// Rows and cells that do not say where they are follow the one before.
    void readSheetElement(QXmlStreamReader& xml)
    {
        const auto attributes = xml.attributes();
        const QStringView place = attributes.value("r");
        if (xml.name() == u"row") {
            row_ = place.isEmpty() ? row_ + 1 : std::max(place.toInt(), 0) - 1;
            column_ = -1;
        } else if (xml.name() == u"c") {
            column_ = place.isEmpty() ? column_ + 1 : columnIn(place);
            const int style = attributes.value("s").toInt();
            // Without the styles, dates would pass for plain numbers.
            if (style > 0 && !hasStyles_)
                throw DamagedWorkbook();
            SheetCell cell{{}, cellFormats_.value(style)};
            while (xml.readNextStartElement()) {
                if (xml.name() == u"v")
                    cell.value = valueOf(xml.readElementText(), attributes.value("t"));
                else if (xml.name() == u"is")
                    cell.value = readRichText(xml);
                else
                    xml.skipCurrentElement();
            }
            cells_.add(row_, column_, std::move(cell.value), cell.numberFormat);
        }
    }

    CellValue valueOf(const QString& text, QStringView type) const
    {
        if (type == u"s")
            return text.isEmpty() ? CellValue() : sharedText(strings_, text.toInt());
        if (type == u"b")
            return text == u"1";
        if (type == u"e")
            return errorNamed(text);
        if (type == u"d")
            if (const auto moment = QDateTime::fromString(text, Qt::ISODate); moment.isValid())
                return dateSerial(moment.date()) + moment.time().msecsSinceStartOfDay() / millisecondsInDay;
        bool isNumber = false;
        const double number = text.toDouble(&isNumber);
        return isNumber && type != u"str" ? CellValue(number) : CellValue(text);
    }

    const QByteArray& file_;
    QStringList strings_;
    QStringList cellFormats_;
    UsedRangeBuilder cells_;
    bool hasStyles_ = false;
    int row_ = -1;
    int column_ = -1;
};

} // namespace

UsedRange parseXlsx(const QByteArray& file)
{
    try {
        return XlsxParser(file).parse();
    } catch (const DamagedZip&) {
        throw DamagedWorkbook();
    }
}

} // namespace pekova
