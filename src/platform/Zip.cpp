#include "platform/Zip.h"

#include <QBuffer>
#include <QDateTime>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <utility>

namespace pekova {
namespace {

QIODevice& deviceOf(void* stream)
{
    return *static_cast<QIODevice*>(stream);
}

/// Lets minizip work on a device that its owner opens and closes.
zlib_filefunc64_def accessTo(QIODevice& device)
{
    return {.zopen64_file = [](void* opaque, const void*, int) { return opaque; },
            .zread_file = [](void*, void* stream, void* bytes, uLong size) -> uLong {
                return std::max<qint64>(deviceOf(stream).read(static_cast<char*>(bytes), qint64(size)), 0);
            },
            .zwrite_file = [](void*, void* stream, const void* bytes, uLong size) -> uLong {
                return std::max<qint64>(deviceOf(stream).write(static_cast<const char*>(bytes), qint64(size)), 0);
            },
            .ztell64_file = [](void*, void* stream) -> ZPOS64_T { return deviceOf(stream).pos(); },
            .zseek64_file = [](void*, void* stream, ZPOS64_T offset, int origin) -> long {
                QIODevice& file = deviceOf(stream);
                const qint64 base = origin == ZLIB_FILEFUNC_SEEK_SET   ? 0
                                    : origin == ZLIB_FILEFUNC_SEEK_CUR ? file.pos()
                                                                       : file.size();
                const auto place = qint64(base + offset);
                return place >= 0 && place <= file.size() && file.seek(place) ? 0 : -1;
            },
            .zclose_file = [](void*, void*) { return 0; },
            .zerror_file = [](void*, void*) { return 0; },
            .opaque = &device};
}

zip_fileinfo descriptionOf(const QFileInfo& source)
{
    constexpr int unixModeShift = 16;
    std::error_code unreadable;
    const auto permissions = std::filesystem::status(source.filesystemFilePath(), unreadable).permissions();
    const QDateTime changed = source.lastModified();
    zip_fileinfo description{};
    description.external_fa = uLong(S_IFREG | (mode_t(permissions) & ACCESSPERMS)) << unixModeShift;
    description.tmz_date.tm_sec = changed.time().second();
    description.tmz_date.tm_min = changed.time().minute();
    description.tmz_date.tm_hour = changed.time().hour();
    description.tmz_date.tm_mday = changed.date().day();
    description.tmz_date.tm_mon = changed.date().month() - 1;
    description.tmz_date.tm_year = changed.date().year();
    return description;
}

} // namespace

std::optional<QByteArray> readZipMember(const QByteArray& zip, const QByteArray& name)
{
    constexpr qsizetype largestMember = 1 << 30;
    constexpr int pieceSize = 1 << 16;
    constexpr int anyLetterCase = 2;
    QBuffer buffer;
    buffer.setData(zip);
    buffer.open(QIODevice::ReadOnly);
    auto access = accessTo(buffer);
    const std::unique_ptr<void, decltype(&unzClose)> file(unzOpen2_64("", &access), unzClose);
    if (!file || unzLocateFile(file.get(), name.constData(), anyLetterCase) != UNZ_OK)
        return {};
    unz_file_info64 stated{};
    if (unzGetCurrentFileInfo64(file.get(), &stated, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        stated.uncompressed_size > largestMember || unzOpenCurrentFile(file.get()) != UNZ_OK)
        throw DamagedZip();

    // Piece by piece, since the size that a damaged file states may be anything.
    QByteArray content;
    QByteArray piece(pieceSize, Qt::Uninitialized);
    for (int size = 0; (size = unzReadCurrentFile(file.get(), piece.data(), pieceSize)) > 0;)
        content.append(piece.constData(), size);
    // Closing compares the checksum.
    if (unzCloseCurrentFile(file.get()) != UNZ_OK || content.size() != qsizetype(stated.uncompressed_size))
        throw DamagedZip();
    return content;
}

ZipWriter::ZipWriter(QIODevice& target)
{
    auto access = accessTo(target);
    zip_ = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &access);
}

bool ZipWriter::beginMember(const QString& name, const QFileInfo& source)
{
    enum { MadeOnUnix = 0x031E, NameInUtf8 = 1 << 11 };
    const bool needsZip64 = source.size() >= std::numeric_limits<qint32>::max();
    const zip_fileinfo description = descriptionOf(source);
    return zipOpenNewFileInZip4_64(zip_, name.toUtf8().constData(), &description, nullptr, 0, nullptr, 0, nullptr,
                                   Z_DEFLATED, Z_DEFAULT_COMPRESSION, false, -MAX_WBITS, DEF_MEM_LEVEL,
                                   Z_DEFAULT_STRATEGY, nullptr, 0, MadeOnUnix, NameInUtf8, needsZip64) == ZIP_OK;
}

bool ZipWriter::write(const QByteArray& bytes)
{
    return zipWriteInFileInZip(zip_, bytes.constData(), unsigned(bytes.size())) == ZIP_OK;
}

bool ZipWriter::endMember()
{
    return zipCloseFileInZip(zip_) == ZIP_OK;
}

bool ZipWriter::finish()
{
    return zip_ && zipClose(std::exchange(zip_, nullptr), nullptr) == ZIP_OK;
}

} // namespace pekova
