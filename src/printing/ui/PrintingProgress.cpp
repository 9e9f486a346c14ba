#include "printing/ui/PrintingProgress.h"

#include "widgets/Fields.h"

namespace pekova {
namespace {

const QString notice = u"מכין קובץ להדפסה, לביטול הקש ESC ..."_s;

} // namespace

PrintingProgress::PrintingProgress(QWidget* window, ProgressDisplay display)
    : display_(std::move(display)), ring_(window, ProgressRing::Escape::Cancels, ProgressRing::Turning::OnSteps,
                                          display_.show ? ProgressRing::Look::Elsewhere : ProgressRing::Look::Framed)
{
    if (display_.show) {
        display_.show(notice, 0);
        ring_.showShareIn([this](int percent) { display_.show(notice, percent); });
        return;
    }
    constexpr int belowRing = 90;
    notice_.reset(makeLabel(notice, "notice"));
    notice_->setParent(window->window());
    notice_->adjustSize();
    notice_->move(window->window()->rect().center() + QPoint(-notice_->width() / 2, belowRing));
}

PrintingProgress::~PrintingProgress()
{
    if (display_.hide)
        display_.hide();
}

bool PrintingProgress::step(int done, int total)
{
    ring_.step(100 * done / total);
    if (notice_)
        notice_->setVisible(ring_.isVisible());
    return !ring_.cancelled();
}

} // namespace pekova
