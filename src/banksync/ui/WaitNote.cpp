#include "banksync/ui/WaitNote.h"

#include "platform/Literals.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTimerEvent>

namespace pekova {

namespace {

constexpr int mostPoints = 4;
/// Milliseconds.
constexpr int stepTime = 500;

} // namespace

WaitNote::WaitNote() : caption_(makeLabel({}, "fileName")), points_(makeLabel({}, "fileName"))
{
    setObjectName(u"frameWait"_s);
    theme::setLook(this, "fileStrip");
    caption_->setObjectName(u"lblWait"_s);
    points_->setObjectName(u"lblPoints"_s);
    // The words do not move as the stops come and go.
    points_->setMinimumWidth(points_->fontMetrics().horizontalAdvance(QString(mostPoints, u'.')));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(theme::spacing, 2, theme::spacing, 2);
    row->setSpacing(2);
    row->addWidget(caption_);
    row->addWidget(points_);
    row->addStretch();
    hide();
}

void WaitNote::say(const QString& caption)
{
    caption_->setText(caption);
    show();
}

void WaitNote::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    step_.start(stepTime, this);
}

void WaitNote::hideEvent(QHideEvent* event)
{
    step_.stop();
    QFrame::hideEvent(event);
}

void WaitNote::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != step_.timerId())
        return QFrame::timerEvent(event);
    pointsCount_ = (pointsCount_ + 1) % (mostPoints + 1);
    points_->setText(QString(pointsCount_, u'.'));
}

} // namespace pekova
