#include "widgets/ProgressRing.h"

#include "widgets/Theme.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScopedValueRollback>
#include <QScreen>

namespace pekova {
namespace {

constexpr int turnMilliseconds = 51;
/// The ring fades in as it appears.
constexpr int fadeInMilliseconds = 250;
/// Reading the clock costs more than a step of the quickest work: a step that moves no percent reads it this seldom.
constexpr int stepsPerLook = 16;
constexpr int side = 139;
/// From the leading dot, clockwise.
constexpr std::array greys = {1, 30, 50, 80, 100, 120, 150, 180, 180, 180, 180, 180};
constexpr int dots = greys.size();
/// The top left corners of the dots' boxes, clockwise from the one just right of the top, in twips.
constexpr std::array<std::pair<int, int>, dots> dotCorners{{{1080, 480},
                                                            {1320, 600},
                                                            {1440, 840},
                                                            {1440, 1080},
                                                            {1320, 1320},
                                                            {1080, 1440},
                                                            {840, 1440},
                                                            {600, 1320},
                                                            {480, 1080},
                                                            {480, 840},
                                                            {600, 600},
                                                            {840, 480}}};
constexpr int twipsPerPixel = 15;
/// Each dot is the circle that fits its box of 13 by 11 pixels.
constexpr QPointF dotInBox{6.5, 5.5};
constexpr qreal dotRadius = 5.5;
/// The share's type, 9.75 points.
constexpr int percentPixels = 13;

} // namespace

ProgressRing::ProgressRing(QWidget* over, Escape escape, Turning turning, Look look)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      over_(over), escape_(escape), isBare_(look == Look::Bare), isElsewhere_(look == Look::Elsewhere)
{
    setObjectName("frmProgressAnimation");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(side, side);
    if (isBare_)
        setAttribute(Qt::WA_TranslucentBackground);
    sinceTurn_.start();
    if (turning == Turning::WhileWaiting) {
        timer_.callOnTimeout(this, [this] {
            turn();
            sinceTurn_.restart();
        });
        timer_.start(turnMilliseconds);
    }
    qApp->installEventFilter(this);
    appear();
}

void ProgressRing::setCaption(const QString& caption)
{
    caption_ = caption;
    ensurePolished();
    const int line = fontMetrics().height();
    setFixedSize(std::max(side, fontMetrics().horizontalAdvance(caption) + 2 * line), side + 2 * line);
    centre();
}

void ProgressRing::centre()
{
    const QRect area = over_ && over_->isVisible() ? over_->window()->geometry() : screen()->availableGeometry();
    move(area.center() - rect().center());
}

void ProgressRing::step()
{
    if (sinceTurn_.elapsed() < turnMilliseconds)
        return;
    turn();
    if (timer_.isActive())
        timer_.start();
    {
        const QScopedValueRollback stepping(stepping_, true);
        if (escape_ == Escape::Cancels)
            QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
        else if (isVisible())
            QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::ExcludeUserInputEvents);
    }
    // The next turn is a whole turn after this one has been painted.
    sinceTurn_.restart();
}

void ProgressRing::step(int percent)
{
    if (percent == nextPercent_ && ++unmovedSteps_ % stepsPerLook != 0)
        return;
    nextPercent_ = percent;
    step();
}

void ProgressRing::turn()
{
    // A dialog of the work has the screen to itself.
    if (dialog_ && dialog_->isVisible())
        return;
    appear();
    darkestDot_ = animationStep_;
    animationStep_ = (animationStep_ + 1) % dots;
    percent_ = nextPercent_;
    if (showShare_ && percent_)
        showShare_(*percent_);
    update();
}

void ProgressRing::appear()
{
    if (isElsewhere_ || isVisible() || (dialog_ && dialog_->isVisible()))
        return;
    centre();
    // Alone on the screen, it is there at once.
    if (isBare_) {
        show();
        return;
    }
    auto* fadeIn = new QPropertyAnimation(this, "windowOpacity", this);
    fadeIn->setDuration(fadeInMilliseconds);
    fadeIn->setStartValue(0.0);
    fadeIn->setEndValue(1.0);
    setWindowOpacity(0);
    show();
    fadeIn->start(QAbstractAnimation::DeleteWhenStopped);
}

void ProgressRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!isBare_) {
        painter.setPen(theme::border);
        painter.setBrush(theme::surface);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // Bare, the share is written in the darkest grey of the dots.
    painter.setPen(isBare_ ? QColor(greys.front(), greys.front(), greys.front()) : theme::text);
    painter.drawText(rect().adjusted(0, 0, 0, -fontMetrics().height()), Qt::AlignHCenter | Qt::AlignBottom, caption_);
    if (percent_) {
        QFont bold = font();
        bold.setBold(true);
        if (isBare_)
            bold.setPixelSize(percentPixels);
        painter.setFont(bold);
        painter.drawText(rect(), Qt::AlignCenter, QString::number(*percent_) + u'%');
    }

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.translate(QRectF(rect()).center() - QPointF(side, side) / 2);
    for (int dot = 0; dot < dots; ++dot) {
        const int grey = greys[(dot - darkestDot_ + dots) % dots];
        const auto [left, top] = dotCorners[dot];
        painter.setBrush(QColor(grey, grey, grey));
        painter.drawEllipse(QPointF(left, top) / twipsPerPixel + dotInBox, dotRadius, dotRadius);
    }
}

bool ProgressRing::eventFilter(QObject* target, QEvent* event)
{
    if (event->type() == QEvent::Show && qobject_cast<QDialog*>(target) && !(dialog_ && dialog_->isVisible())) {
        dialog_ = static_cast<QWidget*>(target);
        hide();
    }
    if (dialog_ && dialog_->isVisible())
        return false;
    if (escape_ == Escape::Cancels && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cancelled_ = true;
        return true;
    }
    const bool fromUser = event->isInputEvent() || event->type() == QEvent::Shortcut || event->type() == QEvent::Close;
    if (stepping_ && fromUser) {
        event->ignore();
        return true;
    }
    return false;
}

std::function<void()> ringSteps(QWidget* over)
{
    const auto ring = std::make_shared<ProgressRing>(over);
    return [ring] { ring->step(); };
}

} // namespace pekova
