#include "converter/ui/RunWindows.h"

#include "converter/ui/Controls.h"
#include "converter/ui/CountdownDialog.h"
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace pekova {
namespace {

constexpr int windowWidth = 440;
constexpr int paintIntervalMs = 50;

/// Only the run can take it away. It need not be modal, since a run lets no input through.
class WaitWindow : public Dialog {
public:
    WaitWindow(const QString& name, const QList<QWidget*>& content, QWidget* owner) : Dialog(owner, name, u"המרה"_s)
    {
        setWindowFlag(Qt::WindowCloseButtonHint, false);
        setMinimumWidth(windowWidth);
        for (QWidget* control : content)
            body()->addWidget(control);
    }

    void reject() override {}
};

} // namespace

RunWindows::RunWindows(QWidget* owner)
    : owner_(owner), currentFile_(wrappingLabel("lblCurrentFile")), bar_(named<QProgressBar>("ProgressBar1"))
{
    connecting_ = std::make_unique<WaitWindow>(
        u"frmConnecting"_s, QList<QWidget*>{wrappingLabel("lblMemir", u"מתחבר לשרת ..."_s, "heading")}, owner);

    bar_->setTextVisible(false);
    processing_ =
        std::make_unique<WaitWindow>(u"frmProcessing"_s,
                                     QList<QWidget*>{wrappingLabel("Label2", u"אנא המתן ... "_s, "heading"),
                                                     wrappingLabel("lblMemir", u"ממיר קובץ :  "_s), currentFile_, bar_},
                                     owner);
}

RunWindows::~RunWindows() = default;

void RunWindows::showConnecting(bool isShown)
{
    connecting_->setVisible(isShown);
}

void RunWindows::showProgress(const QString& source, int percent)
{
    const QString shown = shownPath(source);
    // The bar always holds the latest figure; only the painting of the steps between is spaced out.
    bar_->setValue(percent);
    const bool isFull = percent >= bar_->maximum();
    if (shown == currentFile_->text() && processing_->isVisible() && !isFull &&
        !sinceLastPaint_.hasExpired(paintIntervalMs))
        return;
    currentFile_->setText(shown);
    processing_->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceLastPaint_.start();
}

void RunWindows::hideProgress()
{
    processing_->hide();
}

void RunWindows::notify(const Notice& notice)
{
    hideProgress();
    CountdownDialog(notice, owner_).exec();
}

} // namespace pekova
