#include "ledger/ui/TotalsStrip.h"

#include "core/Amounts.h"
#include "ledger/LedgerColumns.h"
#include "ledger/ui/GridView.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStyle>

namespace pekova {

namespace {

/// Inside a title strip, the sums stand 2 pixels above its lower edge.
constexpr int titleMargin = 2;
/// Inside a title strip, the caption stands this far in from the grid's left end and its width falls short of the
/// details column by twice as much.
constexpr int captionInset = 2;

} // namespace

TotalsStrip::TotalsStrip(GridView& grid, const Names& names, QWidget* parent)
    : QFrame(parent), grid_(grid), income_(named<QLabel>(names.income, this)),
      expense_(named<QLabel>(names.expense, this)), caption_(named<QLabel>(names.caption, this))
{
    theme::setLook(this, "totals");
    setFixedHeight(heightPixels);
    caption_->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    for (QLabel* sum : {income_, expense_})
        sum->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    connect(grid.horizontalHeader(), &QHeaderView::sectionResized, this, &TotalsStrip::placeLabels);
    connect(grid.horizontalHeader(), &QHeaderView::geometriesChanged, this, &TotalsStrip::placeLabels);
    connect(grid.horizontalScrollBar(), &QScrollBar::valueChanged, this, &TotalsStrip::placeLabels);
    hide();
}

void TotalsStrip::showSums(const QString& caption, double income, double expense)
{
    caption_->setText(caption);
    income_->setText(formatSum(income));
    expense_->setText(formatSum(expense));
    show();
    if (title_)
        caption_->setVisible(!caption.isEmpty());
    fitTitle();
    placeLabels();
}

void TotalsStrip::standInside(QWidget& title)
{
    title_ = &title;
    setParent(&title);
    theme::setLook(this, "totalsInTitle");
    // Clicks go to the strip beneath, its buttons and its name.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    title.installEventFilter(this);
    // What the title's row lays out at its left end moves over for the caption.
    titleRow_ = qobject_cast<QBoxLayout*>(title.layout());
    if (titleRow_) {
        captionRoom_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        titleRow_->addSpacerItem(captionRoom_);
    }
    caption_->hide();
    // The title may outlive the grid whose sums it shows.
    connect(&grid_, &QObject::destroyed, this, [this] {
        if (titleRow_) {
            titleRow_->removeItem(captionRoom_);
            delete captionRoom_;
        }
        delete this;
    });
    hide();
}

void TotalsStrip::standOn(QWidget& host, Stand stand)
{
    stand_ = stand;
    if (&host != host_) {
        if (host_)
            host_->removeEventFilter(this);
        const bool isShown = !isHidden();
        host_ = &host;
        setParent(&host);
        theme::setLook(this, "totalsOnBar");
        for (QLabel* label : {income_, expense_, caption_}) {
            label->style()->unpolish(label);
            label->style()->polish(label);
        }
        // Clicks go to the strip beneath, and what it shows beside the sums stays in sight.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        caption_->hide();
        host.installEventFilter(this);
        setVisible(isShown);
    }
    fitHost();
}

bool TotalsStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == title_)
            fitTitle();
        else if (watched == host_)
            fitHost();
    }
    return QFrame::eventFilter(watched, event);
}

void TotalsStrip::fitHost()
{
    const bool isBeneath = stand_ == Stand::BeneathMiddle;
    setGeometry(0, isBeneath ? (host_->height() - height()) / 2 : 0, host_->width(), height());
    isBeneath ? lower() : raise();
}

void TotalsStrip::fitTitle()
{
    if (!title_)
        return;
    setGeometry(0, title_->height() - height() - titleMargin, title_->width(), height());
    raise();
}

void TotalsStrip::clear()
{
    for (QLabel* label : {caption_, income_, expense_})
        label->clear();
    hide();
    if (title_) {
        caption_->hide();
        makeRoomForCaption();
    }
}

void TotalsStrip::resizeEvent(QResizeEvent*)
{
    placeLabels();
}

void TotalsStrip::placeLabels()
{
    // The strip may stand under the grid or inside the title above it.
    const auto under = [this](LedgerColumn column) {
        const QPoint left = grid_.viewport()->mapToGlobal(QPoint(grid_.columnViewportPosition(toInt(column)), 0));
        return QRect(mapFromGlobal(left).x(), 0, grid_.columnWidth(toInt(column)), height());
    };
    // A sum that is wider than its column grows outwards rather than being cut.
    QRect income = under(LedgerColumn::In);
    income.setWidth(std::max(income.width(), income_->sizeHint().width()));
    QRect expense = under(LedgerColumn::Out);
    expense.setLeft(expense.right() + 1 - std::max(expense.width(), expense_->sizeHint().width()));
    income_->setGeometry(income);
    expense_->setGeometry(expense);
    if (!title_) {
        caption_->setGeometry(QRect(QPoint(income.right() + 1, 0), rect().bottomRight()));
        return;
    }
    // Inside a title the caption stands at the grid's left end, as wide as the details column, or as its text where
    // that is wider.
    const int gridLeft = mapFromGlobal(grid_.mapToGlobal(QPoint())).x();
    const int width = grid_.columnWidth(toInt(LedgerColumn::Details)) - 2 * captionInset;
    caption_->setGeometry(gridLeft + captionInset, 0, std::max(width, caption_->sizeHint().width()), height());
    makeRoomForCaption();
}

void TotalsStrip::makeRoomForCaption()
{
    if (!titleRow_)
        return;
    const int room = caption_->isVisibleTo(this) && isVisibleTo(title_)
                         ? mapTo(title_, caption_->geometry().topRight()).x() + 1 + theme::spacing -
                               titleRow_->contentsMargins().left()
                         : 0;
    if (captionRoom_->sizeHint().width() == room)
        return;
    captionRoom_->changeSize(room, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    titleRow_->invalidate();
}

} // namespace pekova
