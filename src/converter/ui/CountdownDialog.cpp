#include "converter/ui/CountdownDialog.h"

#include "converter/ui/Controls.h"

#include <QTimer>

namespace pekova {
namespace {

constexpr int dialogWidth = 440;

} // namespace

CountdownDialog::CountdownDialog(const Notice& notice, QWidget* parent, const std::optional<QString>& subject)
    : Dialog(parent, u"frmMsgbox"_s, notice.title), isQuestion_(subject.has_value()), ok_(addOk({}, u"cmdOk"_s))
{
    setMinimumWidth(dialogWidth);
    body()->addWidget(wrappingLabel(u"Label1"_s, notice.heading, "heading"));
    if (!notice.detail.isEmpty())
        body()->addWidget(wrappingLabel(u"lblFile"_s, notice.detail));
    if (subject) {
        body()->addWidget(wrappingLabel(u"lblODBC"_s, *subject, "muted"));
        addCancel(u"לא"_s);
    }

    auto* timer = named<QTimer>("TimerMsgbox", this);
    connect(timer, &QTimer::timeout, this, [this] { secondsLeft_-- > 0 ? showCount() : reject(); });
    timer->start(std::chrono::seconds(1));
    showCount();
}

void CountdownDialog::showCount()
{
    ok_->setText((isQuestion_ ? u"(%1) כן"_s : u"(%1) סגור"_s).arg(secondsLeft_));
}

} // namespace pekova
