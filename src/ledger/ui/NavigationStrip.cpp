#include "ledger/ui/NavigationStrip.h"

#include "widgets/Buttons.h"
#include "widgets/Fields.h"
#include "widgets/Keys.h"
#include "widgets/Theme.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace pekova {

namespace {

constexpr int navRepeatDelay = 400;
constexpr int navRepeatInterval = 15;
constexpr int goToBoxWidth = 96;
/// 3,500 twips, its filled part 30 twips in from its edges, and 200 twips from the strip's end; the caption beside it
/// at least 3,200 twips wide.
constexpr int progressWidth = 233;
constexpr int progressInset = 2;
constexpr int progressFromEnd = 13;
constexpr int operationWidth = 213;
constexpr QColor progressBackground{157, 201, 255};

} // namespace

NavigationStrip::NavigationStrip(QWidget* parent)
    : QWidget(parent), row_(new QHBoxLayout(this)), lineNumber_(named<QLineEdit>(u"txtLineNum"_s)),
      ofRecords_(makeLabel({})), status_(makeLabel({}, "muted")), progress_(new QWidget), operation_(makeLabel({})),
      repeat_(new QTimer(this))
{
    setObjectName(u"frameNavig"_s);
    ofRecords_->setObjectName(u"lblOfRecords"_s);
    status_->setObjectName(u"lblMarked"_s);
    // As wide as its text, or narrower where the strip has less room.
    status_->setMinimumWidth(1);
    lineNumber_->setFixedWidth(goToBoxWidth);
    lineNumber_->setAlignment(Qt::AlignCenter);
    lineNumber_->setFocusPolicy(Qt::ClickFocus);
    lineNumber_->setToolTip(u"מספר רשומה או תאריך (Ctrl+G)"_s);
    lineNumber_->installEventFilter(this);

    row_->setContentsMargins(theme::spacing, 3, theme::spacing, 3);
    row_->setSpacing(2);
    connect(addArrow(u"cmdGoToFirst"_s, u"last_page"_s, u"לשורה הראשונה"_s), &QAbstractButton::clicked, this,
            &NavigationStrip::firstClicked);
    previous_ = addArrow(u"cmdGoToPrev"_s, u"chevron_right"_s, u"לשורה הקודמת"_s);
    row_->addWidget(lineNumber_);
    next_ = addArrow(u"cmdGoToNext"_s, u"chevron_left"_s, u"לשורה הבאה"_s);
    connect(addArrow(u"cmdGoToLast"_s, u"first_page"_s, u"לשורה האחרונה"_s), &QAbstractButton::clicked, this,
            &NavigationStrip::lastClicked);
    // The previous and next arrows step as they are pressed, and again and again while they are held.
    for (QAbstractButton* arrow : {previous_, next_}) {
        connect(arrow, &QAbstractButton::pressed, this, [this, arrow] {
            stepBy(arrow);
            repeat_->start(navRepeatDelay);
        });
        connect(arrow, &QAbstractButton::released, repeat_, &QTimer::stop);
    }
    connect(repeat_, &QTimer::timeout, this, [this] {
        repeat_->setInterval(navRepeatInterval);
        if (next_->isDown())
            stepBy(next_);
        else if (previous_->isDown())
            stepBy(previous_);
        else
            repeat_->stop();
    });
    row_->addWidget(ofRecords_);
    row_->addSpacing(theme::margin);
    row_->addWidget(status_);
    row_->addStretch(1);

    operation_->setObjectName(u"lblOperation"_s);
    // As wide as its caption needs, never clipped.
    operation_->setMinimumWidth(operationWidth);
    progress_->setObjectName(u"ProgressBar1"_s);
    progress_->setFixedWidth(progressWidth);
    progress_->installEventFilter(this);
    row_->addWidget(operation_);
    row_->addWidget(progress_);
    row_->addSpacing(progressFromEnd - theme::spacing - row_->spacing());
    // What the window lays beneath the strip's texts never covers them.
    for (QLabel* text : {ofRecords_, status_, operation_})
        text->setAutoFillBackground(true);
    hideProgress();
}

QAbstractButton* NavigationStrip::addArrow(const QString& name, const QString& glyph, const QString& toolTip)
{
    auto* arrow = new NavButton(name, glyph, toolTip);
    row_->addWidget(arrow);
    return arrow;
}

void NavigationStrip::addAtEnd(QWidget* widget)
{
    widget->setAutoFillBackground(true);
    row_->insertWidget(row_->indexOf(operation_), widget);
}

void NavigationStrip::showProgress(const QString& caption, int percent)
{
    operation_->setText(caption);
    percent_ = std::clamp(percent, 0, 100);
    operation_->show();
    progress_->show();
    progress_->update();
}

void NavigationStrip::hideProgress()
{
    operation_->hide();
    progress_->hide();
}

void NavigationStrip::stepBy(const QAbstractButton* arrow)
{
    arrow == next_ ? emit nextClicked() : emit previousClicked();
}

void NavigationStrip::showPosition(int lineNumber, const QString& ofRecords)
{
    lineNumber_->setText(QString::number(lineNumber));
    ofRecords_->setText(ofRecords);
}

void NavigationStrip::enableSteps(bool previous, bool next)
{
    previous_->setEnabled(previous);
    next_->setEnabled(next);
}

void NavigationStrip::showStatus(const QString& text)
{
    status_->setText(text);
}

void NavigationStrip::focusGoToBox()
{
    lineNumber_->setFocus();
    lineNumber_->selectAll();
}

bool NavigationStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == progress_) {
        if (event->type() == QEvent::Paint) {
            QPainter painter(progress_);
            painter.fillRect(progress_->rect(), progressBackground);
            const QRect room = progress_->rect().adjusted(progressInset, progressInset, -progressInset, -progressInset);
            // The bar fills from its left, as the operation goes on.
            painter.fillRect(QRect(room.topLeft(), QSize(room.width() * percent_ / 100, room.height())), theme::accent);
            return true;
        }
        return false;
    }
    // Later, because the click that brought the focus would clear the selection.
    if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
        QMetaObject::invokeMethod(lineNumber_, &QLineEdit::selectAll, Qt::QueuedConnection);
    if (event->type() != QEvent::KeyPress)
        return false;
    const Qt::Key key = physicalKey(*static_cast<QKeyEvent*>(event));
    if (key != Qt::Key_Return && key != Qt::Key_Escape)
        return false;
    emit goToEntered(key == Qt::Key_Return ? lineNumber_->text().trimmed() : QString());
    return true;
}

} // namespace pekova
