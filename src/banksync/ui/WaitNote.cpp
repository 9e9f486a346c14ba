#include "banksync/ui/WaitNote.h"

#include "platform/Literals.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace pekova {

namespace {

constexpr int pointsWidth = 260;

} // namespace

WaitNote::WaitNote() : caption_(makeLabel({}, "fileName"))
{
    setObjectName(u"frameWait"_s);
    theme::setLook(this, "fileStrip");
    caption_->setObjectName(u"lblWait"_s);
    auto* points = named<QProgressBar>(u"lblPoints"_s);
    points->setRange(0, 0);
    points->setFixedWidth(pointsWidth);
    points->setTextVisible(false);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(theme::spacing, 2, theme::spacing, 2);
    row->addWidget(caption_);
    row->addWidget(points, 0, Qt::AlignVCenter);
    row->addStretch();
    hide();
}

void WaitNote::say(const QString& caption)
{
    caption_->setText(caption);
    show();
}

} // namespace pekova
