#include "printing/PageSetup.h"

#include <QSizeF>

namespace pekova {

QPageLayout PageSetup::layout() const
{
    constexpr double twipsPerPoint = 20;
    constexpr double normalInches = 0.78;
    constexpr double narrowInches = 0.2;

    const QPageSize size(QSizeF(paper.width, paper.height) / twipsPerPoint, QPageSize::Point);
    const double margin = margins == Margins::Narrow ? narrowInches : normalInches;
    return {size, orientation, QMarginsF(margin, margin, margin, margin), QPageLayout::Inch};
}

} // namespace pekova
