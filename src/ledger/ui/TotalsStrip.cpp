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

namespace pekova {

namespace {

constexpr int stripPixels = 24;
/// Inside a title strip, the sums stand 2 pixels above its lower edge.
constexpr int titleMargin = 2;

} // namespace

TotalsStrip::TotalsStrip(GridView& grid, const Names& names, QWidget* parent)
    : QFrame(parent), grid_(grid), income_(named<QLabel>(names.income, this)),
      expense_(named<QLabel>(names.expense, this)), caption_(named<QLabel>(names.caption, this))
{
    theme::setLook(this, "totals");
    setFixedHeight(stripPixels);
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
    caption_->setParent(&title);
    theme::setLook(caption_, "countInTitle");
    if (auto* row = qobject_cast<QBoxLayout*>(title.layout()))
        row->addWidget(caption_, 0, Qt::AlignVCenter);
    caption_->hide();
    // The title may outlive the grid whose sums it shows.
    connect(&grid_, &QObject::destroyed, this, [this] {
        delete caption_;
        delete this;
    });
    hide();
}

bool TotalsStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == title_ && event->type() == QEvent::Resize)
        fitTitle();
    return QFrame::eventFilter(watched, event);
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
    if (title_)
        caption_->hide();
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
    if (!title_)
        caption_->setGeometry(QRect(QPoint(income.right() + 1, 0), rect().bottomRight()));
}

} // namespace pekova
