#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <vector>

/// The values of the array file: each is a type code and its little-endian payload.
namespace pekova::tagged {

class Writer {
public:
    const QByteArray& bytes() const { return bytes_; }

    void putShort(qint16 number);
    void putLong(qint32 number);
    void putTruth(bool truth);
    void putText(const QString& text);
    void putTexts(const QStringList& texts);
    /// Its indexes start at 0. The values follow, with the first index running fastest.
    void beginArray(const std::vector<int>& counts);

private:
    template <typename Number>
    void put(Number number);
    void putHeader(quint16 type, const std::vector<int>& counts);
    void putCharacters(const QString& text);

    QByteArray bytes_;
    QHash<QString, QByteArray> encoded_;
};

struct Dimension {
    int count;
    int lowerBound;

    int upperBound() const { return lowerBound + count - 1; }
};

/// Throws Failure when the bytes end or hold something else.
class Reader {
public:
    explicit Reader(QByteArray bytes) : bytes_(std::move(bytes)) {}

    /// Of either size, or a truth.
    int number();
    QString text();
    QStringList texts();
    /// Of indexes that start at 0 or 1, and of no more values than the bytes can hold.
    std::vector<Dimension> beginArray(int dimensionCount);

    static void require(bool holds);

private:
    template <typename Number>
    Number take();
    std::vector<Dimension> header(quint16 type, int dimensionCount);
    QString characters();

    const QByteArray bytes_;
    qsizetype at_ = 0;
    QHash<QByteArray, QString> decoded_;
};

} // namespace pekova::tagged
