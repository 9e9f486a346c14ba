#pragma once

#include <QPageLayout>

namespace pekova {

constexpr int twipsPerPixel = 15;
/// Pages are laid out in the pixels of an ordinary screen.
constexpr int pixelsPerInch = 96;

/// An upright sheet, in twips.
struct Paper {
    int width = 11906;
    int height = 16838;
};

/// How a print lies on its sheets.
struct PageSetup {
    enum class Margins { Normal, Narrow };

    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    Margins margins = Margins::Normal;
    bool printsBackgrounds = true;
    Paper paper;
    /// The sheets come out from the last to the first, each numbered as it is read.
    bool printsLastPageFirst = false;
    /// The footer names the program beside the page count.
    bool footerNamesProgram = true;

    /// The sheet and its margins, the same on all four sides; the footer stands in the bottom one.
    QPageLayout layout() const;
};

} // namespace pekova
