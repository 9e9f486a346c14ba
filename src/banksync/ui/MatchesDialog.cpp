#include "banksync/ui/MatchesDialog.h"

#include "banksync/MatchProposals.h"
#include "banksync/ui/BankModel.h"
#include "core/Html.h"
#include "ledger/CellText.h"
#include "ledger/LedgerSession.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"
#include "widgets/PageView.h"
#include "widgets/ProgressRing.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pekova {

namespace {

using Decision = Proposal::Decision;

constexpr std::array pageColumns{LedgerColumn::Kind,     LedgerColumn::Date,    LedgerColumn::Weekday,
                                 LedgerColumn::OrigDate, LedgerColumn::RefDate, LedgerColumn::Confirm,
                                 LedgerColumn::Details,  LedgerColumn::In,      LedgerColumn::Out};
constexpr int pageWidth = 1160;
// In step with the page's style: its banner and header, and each proposal's two rows with the space after them.
constexpr int headerHeight = 55 + 17;
constexpr int proposalHeight = 17 + 17 + 11;
constexpr int mostProposalsInView = 9;

/// The page's columns are those that the ledger shows.
std::vector<LedgerColumn> shownColumns(const LedgerSession& session)
{
    std::vector<LedgerColumn> shown;
    std::ranges::copy_if(pageColumns, std::back_inserter(shown),
                         [&](LedgerColumn column) { return session.columns().isShown(column); });
    return shown;
}

void writeProposal(Html& html, const LedgerSession& session, const MatchProposals& proposals, int index)
{
    static const std::array decisions{u""_s, u" accepted"_s, u" rejected"_s};
    const Proposal& proposal = proposals.all()[index];
    const QString number = QString::number(index);
    const auto pair =
        html.scope("tbody", {{"id", u"match"_s + number},
                             {"class", u"level%1"_s.arg(proposal.level) + decisions[int(proposal.decision)]}});

    html.open("tr", {{"class", u"line"_s}}).element("td", u"פקובה"_s, {{"class", u"place"_s}});
    for (const LedgerColumn column : shownColumns(session))
        html.element("td", lineText(session, proposal.line, column));
    html.open("td", {{"rowspan", u"2"_s}});
    html.open("button", {{"class", u"accept"_s}, {"title", u"קבל"_s}, {"data-click", u"accept "_s + number}})
        .glyph(u"check"_s)
        .close();
    html.open("button", {{"class", u"reject"_s}, {"title", u"דחה"_s}, {"data-click", u"reject "_s + number}})
        .glyph(u"close"_s)
        .close();
    html.close().close();

    html.open("tr").element("td", u"בנק"_s, {{"class", u"place"_s}});
    for (const LedgerColumn column : shownColumns(session))
        html.element("td", bankRowText(proposals.bankRowOf(proposal), column));
    html.close();
}

/// False when there is nothing to show, which the user is told.
bool search(QWidget* over, const LedgerSession& session, MatchProposals& proposals)
{
    {
        ProgressRing ring(over);
        proposals.search([&ring] { ring.step(); });
    }
    if (proposals.all().empty())
        session.services().prompts.show(
            {.text = u"לא נמצאו התאמות"_s, .icon = Message::Icon::Warning, .title = u"התאמות"_s});
    return !proposals.all().empty();
}

class MatchesDialog : public Dialog {
public:
    MatchesDialog(QWidget* parent, const LedgerSession& session, MatchProposals& proposals)
        : Dialog(parent, u"frmMatches"_s, u"התאמות"_s), session_(session), proposals_(proposals),
          page_(new PageView(u"Wb"_s)), showAll_(named<QCheckBox>(u"chkShowAll"_s, u"הצג את כל השורות"_s))
    {
        body()->addWidget(page_, 1);
        body()->addWidget(showAll_);
        const int inView = std::min(int(proposals.all().size()), mostProposalsInView);
        // On a screen narrower than the page, the page scrolls sideways.
        page_->setMinimumSize(pageWidth / 2, headerHeight + proposalHeight * inView);

        connect(addSideButton(u"cmdConfirmCertainMatches"_s, u"אשר התאמות ודאיות"_s, u"done_all"_s),
                &QPushButton::clicked, this, [this] {
                    showAll_->setChecked(true);
                    proposals_.acceptCertain();
                    showPage();
                });
        connect(addSideButton(u"cmdRefreshMatches"_s, u"מצא מחדש"_s, u"refresh"_s), &QPushButton::clicked, this,
                [this] { search(this, session_, proposals_) ? showPage() : reject(); });
        addOkCancel();
        connect(showAll_, &QCheckBox::toggled, this, [this](bool isOn) {
            // Hiding the decided ones again hides them at once.
            page_->setClass(u"tbody"_s, u"folding"_s, false);
            page_->setClass(u"table"_s, u"all"_s, isOn);
        });
        connect(page_, &PageView::clicked, this, &MatchesDialog::decide);
        showPage();
        // The whole page where the screen has room for it.
        resize(minimumSizeHint() + QSize(pageWidth - page_->minimumWidth(), 0));
    }

private:
    void showPage() { page_->setPage(matchPage(session_, proposals_, showAll_->isChecked())); }

    void decide(const QString& id)
    {
        const int index = id.section(u' ', 1).toInt();
        if (index >= std::ssize(proposals_.all()))
            return;
        proposals_.toggle(index, id.startsWith(u"accept") ? Decision::Accepted : Decision::Rejected);
        const Decision decision = proposals_.all()[index].decision;
        page_->setClass(u"#match%1"_s.arg(index), u"folding"_s, !showAll_->isChecked() && decision != Decision::Open);
        page_->setClass(u"#match%1"_s.arg(index), u"accepted"_s, decision == Decision::Accepted);
        page_->setClass(u"#match%1"_s.arg(index), u"rejected"_s, decision == Decision::Rejected);
    }

    const LedgerSession& session_;
    MatchProposals& proposals_;
    PageView* page_;
    QCheckBox* showAll_;
};

} // namespace

QString matchPage(const LedgerSession& session, const MatchProposals& proposals, bool showsDecided)
{
    Html html;
    html.open("div", {{"class", u"banner"_s}})
        .text(u"מוצגות השורות להן מצאה תוכנת הפקובה התאמה אל מול השורות בבנק. "
              "ככל שצבע הרקע כהה יותר איכות ההתאמה טובה יותר."_s)
        .single("br")
        .single("br")
        .text(u"יש לקבל או לדחות כל הצעת התאמה."_s)
        .close();
    html.open("table", {{"class", showsDecided ? u"all"_s : QString()}}).open("thead").open("tr");
    html.element("th", u"מיקום"_s, {{"class", u"narrow"_s}});
    for (const LedgerColumn column : shownColumns(session)) {
        const bool isNarrow = column == LedgerColumn::Kind || column == LedgerColumn::Weekday;
        const QString width = column == LedgerColumn::Details ? u"wide"_s : isNarrow ? u"narrow"_s : QString();
        html.element("th", columnHeader(column), {{"class", width}});
    }
    html.element("th", {}).close().close();
    for (int index = 0; index < std::ssize(proposals.all()); ++index)
        writeProposal(html, session, proposals, index);
    return html.close().page({.styles = {u"styles/matches.css"_s}});
}

bool reviewMatches(QWidget* parent, const LedgerSession& session, MatchProposals& proposals)
{
    return search(parent, session, proposals) && MatchesDialog(parent, session, proposals).run();
}

} // namespace pekova
