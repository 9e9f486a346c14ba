#include "printing/ui/PrintingProgress.h"

#include "widgets/Fields.h"

namespace pekova {

PrintingProgress::PrintingProgress(QWidget* window)
    : ring_(window, ProgressRing::Escape::Cancels),
      notice_(makeLabel(u"מכין קובץ להדפסה, לביטול הקש ESC ..."_s, "notice"))
{
    constexpr int belowRing = 90;
    notice_->setParent(window->window());
    notice_->adjustSize();
    notice_->move(window->window()->rect().center() + QPoint(-notice_->width() / 2, belowRing));
}

bool PrintingProgress::step(int done, int total)
{
    ring_.step(100 * done / total);
    notice_->setVisible(ring_.isVisible());
    return !ring_.cancelled();
}

} // namespace pekova
