#pragma once

#include "workbook/BiffWriter.h"
#include "workbook/Catalogue.h"
#include "workbook/Sheet.h"

namespace pekova {

/// The fonts, number formats, colours and cell formats of an .xls file, gathered while its cells are written.
class XlsFormats {
public:
    /// The formats before this one are those of styles, with which every workbook begins.
    static constexpr int plainFormat = 15;

    XlsFormats();

    /// Of a cell in that column, counted from 0.
    int indexOf(const SheetCell& cell, int column = 0);
    /// The middle of a condition's record.
    void putConditionLook(biff::Writer& out, const ConditionalFormat& condition);
    void write(biff::Writer& out) const;

private:
    struct Format {
        CellStyle style;
        int font;
        int numberFormat;
        std::optional<int> fill;
    };

    /// The palette has 56 places. Once they are taken, a colour gets that of the nearest one.
    int colourIndex(Rgb colour);
    Format formatOf(const SheetCell& cell);
    static void writeFormat(biff::Writer& out, const Format& format);

    Catalogue<std::pair<CellStyle, QString>> looks_;
    /// Of each column.
    std::vector<RecentEntries<std::pair<CellStyle, QString>, 4>> recentLooks_;
    std::vector<Format> formats_;
    /// Styles that hold only what a font has, with the palette's index for the colour.
    Catalogue<CellStyle> fonts_;
    Catalogue<QString> numberFormats_;
    std::vector<Rgb> palette_;
};

} // namespace pekova
