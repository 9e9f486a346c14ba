#include "banksync/ui/BankPane.h"

#include "accounts/Banks.h"
#include "banksync/ui/BankGrid.h"
#include "core/Html.h"
#include "platform/Literals.h"
#include "widgets/Buttons.h"
#include "widgets/Fields.h"
#include "widgets/PageView.h"
#include "widgets/Theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QStackedWidget>

namespace pekova {

namespace {

QString menuPage(bool isAutomatic)
{
    Html html;
    if (!isAutomatic) {
        html.element("h2", u"משיכת הנתונים האוטומטית כבויה"_s);
        html.element("p", u"יש להשוות את השורות לדף החשבון בבנק, ולקבוע את שורת האיפוס ביום שבו היתרות תואמות. "
                          "ניתן להפעיל את המשיכה האוטומטית ב\"אפשרויות\"."_s);
    } else {
        html.element("h2", u"בחר את הבנק שבו מתנהל החשבון"_s);
        const auto list = html.scope("div", {{"class", "banks"}});
        for (int bank = 0; bank < std::ssize(banks()); ++bank)
            html.open("button", {{"data-click", QString::number(bank)}})
                .glyph("account_balance")
                .text(banks()[bank].name)
                .close();
    }
    return html.page({.styles = {"styles/bank-menu.css"}});
}

} // namespace

BankPane::BankPane(OptionalDate lastSuccess)
    : caption_(makeLabel(u"   התאמת בנק"_s, "fileName")),
      maxDayDiff_(new TaskpaneButton(u"mnuMaxDayDiffForMatch"_s, {}, u"date_range"_s, TaskpaneButton::Variant::Black)),
      pages_(new QStackedWidget)
{
    auto* strip = named<QFrame>(u"frameBankInfo"_s);
    theme::setLook(strip, "fileStrip");
    caption_->setObjectName(u"lblBankInfo"_s);
    caption_->setMinimumWidth(1);
    QLabel* success =
        makeLabel(u"התאמת בנק אחרונה: "_s + (lastSuccess ? formatDate(lastSuccess) : u"לא ידוע"_s), "badge");
    success->setObjectName(u"mnuBankSyncSuccessDate"_s);
    // It shows its glyph alone and stands beside the title's text, which leaves the strip's left end to the count of
    // marked rows and the badge, short of the sums under their columns even on a narrow screen.
    maxDayDiff_->setToolTip(u"הבדל ימים מירבי להתאמה"_s);
    maxDayDiff_->setAccessibleName(maxDayDiff_->toolTip());
    maxDayDiff_->setFocusPolicy(Qt::NoFocus);
    connect(maxDayDiff_, &QPushButton::clicked, this, &BankPane::maxDayDiffRequested);

    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(theme::spacing, 2, theme::spacing, 2);
    row->addWidget(caption_);
    row->addWidget(maxDayDiff_);
    row->addStretch();
    row->addWidget(success, 0, Qt::AlignVCenter);
    maxDayDiff_->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(strip);
    column->addWidget(pages_, 1);
}

void BankPane::showPage(QWidget* page)
{
    if (QWidget* former = pages_->currentWidget())
        former->deleteLater();
    pages_->setCurrentIndex(pages_->addWidget(page));
}

void BankPane::showMenu(bool isAutomatic)
{
    auto* menu = new PageView(u"wbMain"_s);
    menu->setPage(menuPage(isAutomatic));
    connect(menu, &PageView::clicked, this, [this](const QString& id) {
        bool isNumber = false;
        if (const int bank = id.toInt(&isNumber); isNumber && bank >= 0 && bank < std::ssize(banks()))
            emit bankChosen(bank);
    });
    showPage(menu);
}

void BankPane::showRows(BankGrid* grid, const QString& caption)
{
    rows_ = grid;
    grid->showSumsInside(*caption_->parentWidget());
    caption_->setText(caption);
    maxDayDiff_->show();
    setHasFocus(false);
    showPage(grid);
}

void BankPane::mousePressEvent(QMouseEvent* event)
{
    // Only the title strip lets its clicks through: like the ledger's file name, it takes the user to its rows.
    if (rows_ && pages_->currentWidget() == rows_)
        rows_->setFocus();
    QWidget::mousePressEvent(event);
}

void BankPane::setHasFocus(bool hasFocus)
{
    caption_->setEnabled(hasFocus);
}

} // namespace pekova
