#include "files/ServerAnswers.h"

#include "core/Schema.h"
#include "platform/TextFile.h"

#include <QRegularExpression>
#include <QVersionNumber>
#include <QXmlStreamReader>

namespace pekova {
namespace {

constexpr size_t shownNews = 2;

using Fields = QHash<QString, QString>;

/// Reads to the end of the current element, or of the document, and keeps the first text of each wanted name.
Fields readFields(QXmlStreamReader& xml, const QStringList& wanted)
{
    Fields fields;
    for (int depth = 0; depth >= 0 && !xml.atEnd();) {
        xml.readNext();
        const QString name = xml.name().toString();
        if (xml.isStartElement() && wanted.contains(name) && !fields.contains(name))
            fields[name] = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        else
            depth += int(xml.isStartElement()) - int(xml.isEndElement());
    }
    return fields;
}

NewsItem newsItem(const Fields& fields)
{
    static const QRegularExpression bareName(uR"(\A\w[\w. -]*\z)"_s);
    NewsItem item{.text = fields["newstext"]};
    if (const QUrl link(fields["newslink"]); link.scheme() == u"http" || link.scheme() == u"https")
        item.link = link;
    if (fields["usenewsaslink"] == u"לא")
        item.linkText = fields["newslinktext"];
    if (bareName.match(fields["picturefile"]).hasMatch())
        item.pictureFile = fields["picturefile"];
    return item;
}

} // namespace

std::vector<NewsItem> parseNews(const QByteArray& answer)
{
    std::vector<NewsItem> news;
    QXmlStreamReader xml(decodeText(answer));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"linenews")
            news.push_back(
                newsItem(readFields(xml, {"picturefile", "usenewsaslink", "newslink", "newstext", "newslinktext"})));
    }
    if (xml.hasError())
        return {};
    return {news.end() - std::min(news.size(), shownNews), news.end()};
}

std::optional<Release> parseRelease(const QByteArray& answer)
{
    if (answer.contains("versions db empty"))
        return Release();
    QXmlStreamReader xml(decodeText(answer));
    const Fields fields = readFields(xml, {"number", "desc1", "desc2", "desc3"});
    // The version becomes part of an address.
    static const QRegularExpression version(uR"(\A\d+(\.\d+)*\z)"_s);
    if (xml.hasError() || !version.match(fields["number"]).hasMatch())
        return {};
    return Release{fields["number"], {fields["desc1"], fields["desc2"], fields["desc3"]}};
}

QString programVersion()
{
    return u"2.%1.17"_s.arg(currentSchemaVersion);
}

bool isNewerVersion(const QString& version, const QString& than)
{
    return QVersionNumber::fromString(version).normalized() > QVersionNumber::fromString(than).normalized();
}

} // namespace pekova
