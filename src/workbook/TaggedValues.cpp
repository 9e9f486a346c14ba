#include "workbook/TaggedValues.h"

#include "platform/Failure.h"
#include "platform/Literals.h"
#include "platform/TextFile.h"

#include <QtEndian>

namespace pekova::tagged {
namespace {

enum Type : quint16 { Short = 2, Long = 3, Text = 8, Truth = 11, TextArray = 0x2008, ValueArray = 0x200C };

/// At three bytes to a character, this still fits the 16-bit length.
constexpr int longestText = 21'000;

} // namespace

template <typename Number>
void Writer::put(Number number)
{
    const Number little = qToLittleEndian(number);
    bytes_.append(reinterpret_cast<const char*>(&little), sizeof little);
}

void Writer::putShort(qint16 number)
{
    put<quint16>(Short);
    put(number);
}

void Writer::putLong(qint32 number)
{
    put<quint16>(Long);
    put(number);
}

void Writer::putTruth(bool truth)
{
    put<quint16>(Truth);
    put<qint16>(truth ? -1 : 0);
}

void Writer::putText(const QString& text)
{
    put<quint16>(Text);
    putCharacters(text);
}

void Writer::putTexts(const QStringList& texts)
{
    putHeader(TextArray, {int(texts.size())});
    for (const QString& text : texts)
        putCharacters(text);
}

void Writer::beginArray(const std::vector<int>& counts)
{
    putHeader(ValueArray, counts);
}

void Writer::putHeader(quint16 type, const std::vector<int>& counts)
{
    put(type);
    put(quint16(counts.size()));
    for (const qint32 count : counts) {
        put(count);
        put<qint32>(0);
    }
}

void Writer::putCharacters(const QString& text)
{
    QByteArray& encoded = encoded_[text];
    if (encoded.isEmpty() && !text.isEmpty())
        encoded = encodeText(text.left(longestText));
    put(quint16(encoded.size()));
    bytes_ += encoded;
}

void Reader::require(bool holds)
{
    if (!holds)
        throw Failure(u"תוכן הקובץ פגום או חסר."_s);
}

template <typename Number>
Number Reader::take()
{
    require(at_ + qsizetype(sizeof(Number)) <= bytes_.size());
    return qFromLittleEndian<Number>(bytes_.data() + std::exchange(at_, at_ + sizeof(Number)));
}

int Reader::number()
{
    const auto type = take<quint16>();
    require(type == Short || type == Long || type == Truth);
    return type == Long ? take<qint32>() : take<qint16>();
}

QString Reader::text()
{
    require(take<quint16>() == Text);
    return characters();
}

QStringList Reader::texts()
{
    QStringList texts(header(TextArray, 1).front().count);
    for (QString& text : texts)
        text = characters();
    return texts;
}

std::vector<Dimension> Reader::beginArray(int dimensionCount)
{
    return header(ValueArray, dimensionCount);
}

std::vector<Dimension> Reader::header(quint16 type, int dimensionCount)
{
    require(take<quint16>() == type && take<quint16>() == dimensionCount);
    std::vector<Dimension> dimensions;
    qint64 leastBytes = sizeof type;
    for (int index = 0; index < dimensionCount; ++index) {
        const Dimension dimension{take<qint32>(), take<qint32>()};
        leastBytes *= std::max(dimension.count, 1);
        require(dimension.count >= 0 && (dimension.lowerBound == 0 || dimension.lowerBound == 1) &&
                leastBytes <= bytes_.size() - at_);
        dimensions.push_back(dimension);
    }
    return dimensions;
}

QString Reader::characters()
{
    const int length = take<quint16>();
    require(at_ + length <= bytes_.size());
    if (length == 0)
        return {};
    const auto encoded = QByteArray::fromRawData(bytes_.data() + std::exchange(at_, at_ + length), length);
    QString& text = decoded_[encoded];
    if (text.isEmpty())
        text = decodeText(encoded);
    return text;
}

} // namespace pekova::tagged
