#include "core/Texts.h"

#include "platform/Failure.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace pekova {
namespace {

constexpr auto hebrewCodePage = "windows-1255";
constexpr int longestFileName = 255;
const QString codeMarker = u"@S@"_s;

} // namespace

QString fixQuotes(QString text)
{
    return text.replace(u'\'', u'`');
}

QString getFileTitle(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

QString cleanFileName(QString name)
{
    return name.removeIf([](QChar c) { return QStringView(u"\\/:*?\"<>|").contains(c); });
}

QString fittedFileName(QString title, const QString& ending)
{
    while (!title.isEmpty() && (title + ending).toUtf8().size() > longestFileName)
        title.chop(title.back().isLowSurrogate() ? 2 : 1);
    return title + ending;
}

QString encodeCharCodes(const QString& text)
{
    QString codes;
    for (const char byte : QByteArray(QStringEncoder(hebrewCodePage).encode(text)))
        codes += codeMarker + QString::number(uchar(byte));
    return codes;
}

QString decodeCharCodes(const QString& codes)
{
    QByteArray bytes;
    for (const QString& piece : codes.split(codeMarker).sliced(1)) {
        bool isNumber = false;
        const uint code = piece.toUInt(&isNumber);
        if (!isNumber || code > std::numeric_limits<uchar>::max())
            throw Failure(u"הטקסט המקודד אינו תקין"_s);
        bytes += char(code);
    }
    return QStringDecoder(hebrewCodePage).decode(bytes);
}

} // namespace pekova
