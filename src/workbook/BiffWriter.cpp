#include "workbook/BiffWriter.h"

#include "platform/Failure.h"
#include "workbook/FormulaFunctions.h"

namespace pekova::biff {
namespace {

constexpr int largestRecord = 8224;
constexpr quint8 wideCharacters = 1;

enum TokenCode : quint8 {
    TextToken = 0x17,
    AttributeToken = 0x19,
    BoolToken = 0x1D,
    NumberToken = 0x1F,
    RangeToken = 0x25,
    FixedCallToken = 0x41,
    CallToken = 0x42,
    CellToken = 0x44
};

int columnWord(const CellReference& reference, CellPlace host)
{
    constexpr int relativeColumn = 0x4000;
    constexpr int relativeRow = 0x8000;
    const CellPlace place = reference.seenFrom(host);
    if (place.row >= mostRows || place.column >= mostColumns)
        throw Failure(u"נוסחא מפנה לתא שמחוץ לגבולות הגיליון."_s);
    return place.column | (reference.isColumnFixed ? 0 : relativeColumn) | (reference.isRowFixed ? 0 : relativeRow);
}

} // namespace

Writer& Writer::putWords(std::initializer_list<int> words)
{
    char* at = grow(qsizetype(words.size()) * 2);
    for (const int word : words) {
        qToLittleEndian(quint16(word), at);
        at += 2;
    }
    return *this;
}

Writer& Writer::putCharacters(QStringView text)
{
    put(wideCharacters);
    // An empty view may hold no pointer at all, which no copy may be given.
    if (text.isEmpty())
        return *this;
    qToLittleEndian<quint16>(text.utf16(), text.size(), grow(text.size() * 2));
    return *this;
}

Writer& Writer::putFormula(const Formula& formula, CellPlace host)
{
    const auto lengthAt = bytes_.size();
    putWords({0});
    putTokens(formula, host);
    patchLength(lengthAt);
    return *this;
}

Writer& Writer::putTokens(const Formula& formula, CellPlace host)
{
    constexpr quint8 volatileAttribute = 1;
    const auto isVolatile = [](const FormulaToken& token) {
        const auto* call = std::get_if<FunctionCall>(&token);
        return call && call->function->isVolatile;
    };
    if (std::ranges::any_of(formula.tokens(), isVolatile))
        put(quint8(AttributeToken), volatileAttribute, quint16(0));
    for (const FormulaToken& token : formula.tokens())
        putToken(token, host);
    return *this;
}

Writer& Writer::putLongText(QStringView text)
{
    constexpr int headerAndCharacter = 5;
    if (room() < headerAndCharacter)
        begin(Record::Continue);
    text = text.left(longestCellText);
    put(quint16(text.size()));
    for (;; begin(Record::Continue)) {
        const QStringView piece = text.left((room() - 1) / 2);
        putCharacters(piece);
        if ((text = text.sliced(piece.size())).isEmpty())
            return *this;
    }
}

void Writer::putToken(const FormulaToken& token, CellPlace host)
{
    if (const auto* code = std::get_if<FormulaOperator>(&token)) {
        put(quint8(*code));
    } else if (const auto* cell = std::get_if<CellReference>(&token)) {
        put(quint8(CellToken)).putWords({cell->seenFrom(host).row, columnWord(*cell, host)});
    } else if (const auto* range = std::get_if<RangeReference>(&token)) {
        put(quint8(RangeToken))
            .putWords({range->first.seenFrom(host).row, range->last.seenFrom(host).row, columnWord(range->first, host),
                       columnWord(range->last, host)});
    } else if (const auto* call = std::get_if<FunctionCall>(&token)) {
        if (call->function->fewestArguments == call->function->mostArguments && !call->function->isShortForm)
            put(quint8(FixedCallToken), call->function->index);
        else
            put(quint8(CallToken), quint8(call->argumentCount), call->function->index);
    } else {
        putConstant(std::get<CellValue>(token));
    }
}

void Writer::putConstant(const CellValue& value)
{
    if (const auto* text = std::get_if<QString>(&value))
        put(quint8(TextToken), quint8(text->size())).putCharacters(*text);
    else if (const auto* flag = std::get_if<bool>(&value))
        put(quint8(BoolToken), quint8(*flag));
    else
        put(quint8(NumberToken), std::get<double>(value));
}

Writer& Writer::begin(Record record)
{
    if (recordStart_ >= 0) {
        if (room() < 0)
            throw Failure(u"נוסחא או תבנית מספר ארוכה מכדי להישמר בחוברת העבודה."_s);
        patchLength(recordStart_ + 2);
    }
    recordStart_ = bytes_.size();
    return put(quint16(record), quint16(0));
}

qsizetype Writer::room() const
{
    return recordStart_ + headerSize + largestRecord - bytes_.size();
}

/// Writes, at that place, how many bytes follow it.
void Writer::patchLength(qsizetype at)
{
    qToLittleEndian(quint16(bytes_.size() - at - 2), bytes_.data() + at);
}

} // namespace pekova::biff
