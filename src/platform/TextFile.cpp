#include "platform/TextFile.h"

#include "platform/DurableFiles.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/ScratchFile.h"
#include "platform/SystemReason.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace pekova {
namespace {

constexpr auto hebrewCodePage = "windows-1255";

QString fromHebrewCodePage(const QByteArray& bytes)
{
    return QStringDecoder(hebrewCodePage).decode(bytes);
}

} // namespace

QByteArray encodeText(const QString& text)
{
    const QByteArray narrow = QStringEncoder(hebrewCodePage).encode(text);
    if (decodeText(narrow) == text)
        return narrow;
    return "\xEF\xBB\xBF" + text.toUtf8();
}

QString decodeText(const QByteArray& bytes)
{
    // Hebrew in Windows-1255 is never valid UTF-8, so the content tells the two apart.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? fromHebrewCodePage(bytes) : text;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (file.error() != QFile::NoError) {
        // Qt refuses a folder by itself, and leaves no error number behind.
        const int error = errno;
        throw Failure(u"לא ניתן לקרוא את הקובץ:\n%1\n%2"_s.arg(shownPath(path),
                                                               systemReason(QFileInfo(path).isDir() ? EISDIR : error)));
    }
    return content;
}

void replaceFile(const QString& path, const QByteArray& content, const QString& owner)
{
    const QString target = canonicalPath(path);
    const auto fail = [&](const QString& reason) {
        throw Failure(u"לא ניתן לכתוב את הקובץ:\n%1\n%2"_s.arg(shownPath(path), reason));
    };
    std::optional<ScratchFile> draft;
    try {
        draft.emplace(QFileInfo(target).path(), owner.isEmpty() ? target : owner);
    } catch (const Failure&) {
        fail(systemReason());
    }
    QFile file(draft->path());
    if (!file.open(QIODevice::WriteOnly) || !writeWhole(file.handle(), content))
        fail(systemReason());
    file.close();
    if (QFile::exists(target))
        QFile::setPermissions(draft->path(), QFile::permissions(target));
    moveOver(draft->path(), target);
}

} // namespace pekova
