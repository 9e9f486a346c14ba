#include "workbook/XlsFormats.h"

#include <cstring>

namespace pekova {
namespace {

using biff::Record;

constexpr int paletteSize = 56;
constexpr int firstPaletteIndex = 8;
constexpr int blackIndex = firstPaletteIndex;
constexpr Rgb white = rgb(255, 255, 255);
/// Every workbook begins with four plain fonts, and no font has the number 4.
constexpr int plainFontCount = 4;
constexpr int firstOwnNumberFormat = 164;
enum { AlignedToBottom = 0x20, NoFill = 0x20C0 };

/// Whether two texts are the same, told quicker than by the general comparison when they share their characters or
/// differ in length or in their first character, as the texts of one column mostly do.
bool isSameText(const QString& one, const QString& other)
{
    const qsizetype size = one.size();
    if (size != other.size())
        return false;
    const QChar* a = one.constData();
    const QChar* b = other.constData();
    return a == b || size == 0 || (a[0] == b[0] && std::memcmp(a, b, std::size_t(size) * sizeof(QChar)) == 0);
}

int distance(Rgb a, Rgb b)
{
    int sum = 0;
    for (const int shift : {0, 8, 16}) {
        const int difference = int(a >> shift & 0xFF) - int(b >> shift & 0xFF);
        sum += difference * difference;
    }
    return sum;
}

int numberFormatId(int index)
{
    return index == 0 ? 0 : firstOwnNumberFormat + index - 1;
}

void writeFont(biff::Writer& out, const CellStyle& font)
{
    constexpr QStringView name = u"Arial";
    enum { TwipsInPoint = 20, NormalWeight = 400, BoldWeight = 700 };
    out.begin(Record::Font)
        .putWords({font.fontSize * TwipsInPoint, 0, int(font.textColour), font.isBold ? BoldWeight : NormalWeight, 0,
                   font.isUnderlined, 0})
        .put(quint8(name.size()))
        .putCharacters(name);
}

} // namespace

XlsFormats::XlsFormats() : palette_{0, white}
{
    indexOf({});
}

int XlsFormats::indexOf(const SheetCell& cell, int column)
{
    if (column >= std::ssize(recentLooks_))
        recentLooks_.resize(column + 1);
    auto& recent = recentLooks_[column];
    if (const auto index = recent.find([&](const std::pair<CellStyle, QString>& look) {
            return look.first == cell.style && isSameText(look.second, cell.numberFormat);
        }))
        return plainFormat + *index;
    const int index = looks_.indexOf({cell.style, cell.numberFormat});
    if (index == std::ssize(formats_))
        formats_.push_back(formatOf(cell));
    recent.remember({cell.style, cell.numberFormat}, index);
    return plainFormat + index;
}

XlsFormats::Format XlsFormats::formatOf(const SheetCell& cell)
{
    const CellStyle& style = cell.style;
    const int font = fonts_.indexOf({.textColour = Rgb(colourIndex(style.textColour)),
                                     .isBold = style.isBold,
                                     .isUnderlined = style.isUnderlined,
                                     .fontSize = style.fontSize});
    return {style, font == 0 ? 0 : font + plainFontCount, numberFormatId(numberFormats_.indexOf(cell.numberFormat)),
            style.fill ? std::optional(colourIndex(*style.fill)) : std::nullopt};
}

int XlsFormats::colourIndex(Rgb colour)
{
    if (palette_.size() < paletteSize && std::ranges::count(palette_, colour) == 0)
        palette_.push_back(colour);
    const auto nearest = std::ranges::min_element(palette_, {}, [&](Rgb each) { return distance(each, colour); });
    return firstPaletteIndex + int(nearest - palette_.begin());
}

void XlsFormats::putConditionLook(biff::Writer& out, const ConditionalFormat& condition)
{
    enum : quint32 { AllUnchanged = 0x003FFFFF, FillUnchanged = 1 << 18, HasFont = 1 << 26, HasFill = 1 << 29 };
    quint32 contents = AllUnchanged;
    if (condition.textColour)
        contents |= HasFont;
    if (condition.fill)
        contents = (contents | HasFill) & ~FillUnchanged;
    out.put(contents, quint16(0));

    if (condition.textColour) {
        constexpr int nameWords = 32;
        constexpr quint32 sameSize = 0xFFFFFFFF, sameStyle = 0x9A, same = 1, wholeText = 0x7FFFFFFF, unused = 0;
        for (int word = 0; word < nameWords; ++word)
            out.putWords({0});
        out.put(sameSize, unused, unused, unused, quint32(colourIndex(*condition.textColour)), unused);
        out.put(sameStyle, same, same, same, unused, unused, wholeText, quint16(1));
    }
    if (condition.fill)
        out.putWords({0, colourIndex(*condition.fill) << 7});
}

void XlsFormats::writeFormat(biff::Writer& out, const Format& format)
{
    enum { OfCell = 0x0001, AllItsOwn = 0xFC00, SolidFill = 0x0400, WindowBackground = 65 << 7 };
    constexpr int twoBlackLines = blackIndex | blackIndex << 7;
    const CellStyle& style = format.style;
    const int borders = int(style.left) | int(style.right) << 4 | int(style.top) << 8 | int(style.bottom) << 12;
    out.begin(Record::CellFormat)
        .putWords({format.font, format.numberFormat, OfCell, AlignedToBottom | int(style.alignment), AllItsOwn, borders,
                   twoBlackLines, twoBlackLines, format.fill ? SolidFill : 0,
                   format.fill ? *format.fill | WindowBackground : NoFill});
}

void XlsFormats::write(biff::Writer& out) const
{
    enum { OfStyle = 0xFFF5, BuiltInStyle = 0x8000, NormalStyle = 0xFF00 };
    for (int copy = 1; copy < plainFontCount; ++copy)
        writeFont(out, fonts_.entries().first());
    for (const CellStyle& font : fonts_.entries())
        writeFont(out, font);
    for (int index = 1; index < numberFormats_.entries().size(); ++index)
        out.begin(Record::NumberFormat).putWords({numberFormatId(index)}).putLongText(numberFormats_.entries()[index]);
    for (int index = 0; index < plainFormat; ++index)
        out.begin(Record::CellFormat).putWords({0, 0, OfStyle, AlignedToBottom, 0, 0, 0, 0, 0, NoFill});
    for (const Format& format : formats_)
        writeFormat(out, format);
    out.begin(Record::Style).putWords({BuiltInStyle, NormalStyle});
    out.begin(Record::Palette).putWords({paletteSize});
    for (int index = 0; index < paletteSize; ++index)
        out.put(withRedAndBlueSwapped(index < std::ssize(palette_) ? palette_[index] : white));
}

} // namespace pekova
