#pragma once

#include <QByteArray>
#include <QFileInfo>

#include <optional>

// Zip files, through minizip. A library with its own copy of minizip must never be linked beside it: the copy takes
// over the calls of the .xlsx writer, which then crashes.
namespace pekova {

struct DamagedZip {};

/// Empty when the content is no zip or has no such member. Throws DamagedZip when the member fails its checksum.
std::optional<QByteArray> readZipMember(const QByteArray& zip, const QByteArray& name);

/// Writes members one after the other to an open device. Each step says whether it succeeded.
class ZipWriter {
public:
    explicit ZipWriter(QIODevice& target);
    ~ZipWriter() { finish(); }
    Q_DISABLE_COPY_MOVE(ZipWriter)

    /// The member is a plain file with the time and permissions of the source.
    bool beginMember(const QString& name, const QFileInfo& source);
    bool write(const QByteArray& bytes);
    bool endMember();
    bool finish();

private:
    void* zip_;
};

} // namespace pekova
