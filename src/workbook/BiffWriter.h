#pragma once

#include "workbook/Biff.h"
#include "workbook/Formula.h"

#include <QByteArray>
#include <QtEndian>

namespace pekova::biff {

/// Little-endian bytes, gathered into records.
class Writer {
public:
    const QByteArray& bytes() const { return bytes_; }

    template <typename... Numbers>
    Writer& put(Numbers... numbers)
    {
        char* at = grow((qsizetype(0) + ... + qsizetype(sizeof numbers)));
        ((qToLittleEndian(numbers, at), at += sizeof numbers), ...);
        return *this;
    }
    Writer& putWords(std::initializer_list<int> words);
    /// Without its length, whose size differs from record to record.
    Writer& putCharacters(QStringView text);
    /// A formula's length and tokens.
    Writer& putFormula(const Formula& formula, CellPlace host);
    Writer& putTokens(const Formula& formula, CellPlace host);
    /// A text with a 16-bit length, which runs on into as many continuations as it needs.
    Writer& putLongText(QStringView text);

    /// Starts a record, and so ends the one before.
    Writer& begin(Record record);
    /// How much more the record can hold.
    qsizetype room() const;

private:
    /// Where the bytes go. Growing by them in place costs a fraction of appending them, which a sheet does for every
    /// cell.
    char* grow(qsizetype count)
    {
        const qsizetype at = bytes_.size();
        bytes_.resize(at + count);
        return bytes_.data() + at;
    }
    void putConstant(const CellValue& value);
    void putToken(const FormulaToken& token, CellPlace host);
    void patchLength(qsizetype at);

    QByteArray bytes_;
    qsizetype recordStart_ = -1;
};

} // namespace pekova::biff
