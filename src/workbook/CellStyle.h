#pragma once

#include <QHashFunctions>

#include <optional>

namespace pekova {

/// 0xRRGGBB.
using Rgb = quint32;

constexpr Rgb rgb(int red, int green, int blue)
{
    return Rgb(red << 16 | green << 8 | blue);
}

/// Between Rgb and the numbers with red in the low byte that spreadsheets use; it works both ways.
constexpr quint32 withRedAndBlueSwapped(quint32 colour)
{
    return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

/// Both with the codes that workbooks give them.
enum class Border : quint8 {
    None = 0,
    Thin = 1,
    Medium = 2,
    Dashed = 3,
    Dotted = 4,
    Double = 6,
    DashDot = 9,
    DashDotDot = 11,
    SlantedDashDot = 13
};
enum class Alignment : quint8 { General = 0, Left = 1, Centre = 2, Right = 3 };

/// How a cell looks, but for its number format.
struct CellStyle {
    static constexpr int usualFontSize = 10;

    Rgb textColour = 0;
    std::optional<Rgb> fill;
    bool isBold = false;
    bool isUnderlined = false;
    quint8 fontSize = usualFontSize;
    Alignment alignment = Alignment::General;
    Border left = Border::None;
    Border right = Border::None;
    Border top = Border::None;
    Border bottom = Border::None;

    bool operator==(const CellStyle&) const = default;
};

inline size_t qHash(const CellStyle& style, size_t seed = 0)
{
    return qHashMulti(seed, style.textColour, style.fill.value_or(0), style.isBold, int(style.top), int(style.bottom));
}

} // namespace pekova
