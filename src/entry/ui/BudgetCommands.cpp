#include "entry/ui/BudgetCommands.h"

#include "core/Amounts.h"
#include "core/DataFile.h"
#include "ledger/LedgerSession.h"
#include "ledger/LineStore.h"

namespace pekova {
namespace {

/// Stores what is being typed, and runs the command on the current line as the file holds it.
void withCurrentLine(LedgerSession& session, const std::function<void(const Line&, Budget&)>& command)
{
    if (!session.finishEditing() || !session.currentLine())
        return;
    const Services services = session.services();
    guarded(services.prompts, [&] {
        Budget budget(session.file(), services.clock);
        const Line shown = *session.currentLine();
        command(LineStore(session.file(), services.clock).find(shown.ref).value_or(shown), budget);
    });
}

QString whyNotBudget(const LedgerSession& session, const Line& line)
{
    if (session.rows().markedCount() > 1)
        return u"לא ניתן להפוך שורות מרובות לשורות תקציב, בחר שורה אחת"_s;
    if (line.isSummary)
        return u"אי-אפשר להפוף שורת סיכום לשורת תקציב"_s;
    if (line.date <= session.ledger().resetDate)
        return u"שורה זו אינה מאוחרת משורת האיפוס ולכן לא ניתן להפוך אותה לשורת תקציב"_s;
    if (line.linkTzefiId != 0)
        return u"שורה זו הורדה משורת תקציב ולכן ניתן להפוך אותה עצמה לשורת תקציב רק אם מבטלים לפני כן את ההורדה"_s;
    return {};
}

QString whyNotSubtracted(const LedgerSession& session, const Line& line)
{
    if (session.rows().markedCount() > 1)
        return u"לא ניתן להפחית יותר משורה אחת מתקציב בפעולה בודדת.\nיש להפחית כל שורה בנפרד."_s;
    if (line.isBudget)
        return u"אי-אפשר להוריד שורת תקציב משורת תקציב"_s;
    if (line.isSummary)
        return u"אי-אפשר להפחית שורת סיכום משורת תקציב"_s;
    return {};
}

bool confirmsUnmarking(Prompts& prompts)
{
    return prompts.show({.text = u"האם אתה בטוח שברצונך לבטל את שורת התקציב"_s,
                         .icon = Message::Icon::Question,
                         .buttons = Message::Buttons::YesNo,
                         .title = u"ביטול שורת תקציב"_s}) == Answer::Yes;
}

} // namespace

void budgetLineClicked(QWidget* parent, LedgerSession& session, const ShowBudgetDetails& showDetails)
{
    withCurrentLine(session, [&](const Line& line, Budget& budget) {
        Prompts& prompts = session.services().prompts;
        if (const QString refusal = whyNotBudget(session, line); !refusal.isEmpty())
            return prompts.warn(refusal);
        const auto fullAmount = [&] {
            const auto stored = budget.find(line.budgetId);
            return stored ? roundAmount(stored->realtzefi + budget.subtractedFrom(line.budgetId)) : amountOf(line);
        };
        const auto showLockedDetails = [&](QWidget* owner, const Line& budgetLine) {
            const ReadOnlyScope locked(session.file());
            showDetails(owner, budgetLine);
        };
        const auto status =
            askBudgetStatus(parent, prompts, line, fullAmount, line.clNum ? showLockedDetails : showDetails);
        if (status && status->isBudget)
            session.change([&] { budget.mark(line.ref, status->reduction); });
        else if (status && line.isBudget && confirmsUnmarking(prompts))
            session.change([&] { budget.unmark(line.ref); });
    });
}

void showBudgetLineClicked(QWidget* parent, LedgerSession& session, const ShowBudgetDetails& showDetails)
{
    withCurrentLine(session, [&](const Line& line, Budget& budget) {
        const qint64 budgetId = line.budgetId != 0 ? line.budgetId : line.linkTzefiId;
        if (const auto found = budget.find(budgetId))
            showDetails(parent, *found);
        else
            session.services().prompts.warn(budgetIsGone);
    });
}

void subtractFromBudgetClicked(QWidget* parent, LedgerSession& session, BudgetProposal proposal)
{
    withCurrentLine(session, [&](const Line& line, Budget& budget) {
        Prompts& prompts = session.services().prompts;
        if (const QString refusal = whyNotSubtracted(session, line); !refusal.isEmpty())
            return prompts.warn(refusal);
        if (line.linkTzefiId != 0) {
            const auto cancel = [&](const ShowGivenBack& showGivenBack) {
                cancelSubtraction(session, line.ref, CancelNotice::Told, showGivenBack);
            };
            showAssociatedBudget(parent, budget.find(line.linkTzefiId),
                                 session.isWritable() ? CancelSubtraction(cancel) : CancelSubtraction());
            return;
        }
        std::vector<Line> candidates = budget.candidates(sideOfAmount(line));
        std::erase_if(candidates,
                      [&](const Line& each) { return session.linkMarks().stateOf(each) != LinkState::None; });
        const OptionalDate from = proposal == BudgetProposal::NotBeforeLine ? line.date : std::nullopt;
        if (const auto chosen = chooseBudget(parent, prompts, candidates, sideOfAmount(line), from))
            session.change([&] { budget.subtract(line.ref, *chosen); });
    });
}

void cancelSubtraction(LedgerSession& session, LineRef line, CancelNotice notice, const ShowGivenBack& showGivenBack,
                       Budget::Marker marker)
{
    GivenBack givenBack;
    if (!session.change(
            [&] { givenBack = Budget(session.file(), session.services().clock).cancelSubtraction(line, marker); }))
        return;
    Prompts& prompts = session.services().prompts;
    // It has no title of its own.
    if (givenBack.isKindWithoutSign)
        prompts.show({.text = budgetKindError, .icon = Message::Icon::None, .title = u" "_s});
    if (showGivenBack)
        showGivenBack(givenBack.budget);
    if (notice == CancelNotice::Told)
        prompts.show({.text = u"ההורדה בוטלה"_s, .icon = Message::Icon::None, .title = u"ביטול הורדה"_s});
}

} // namespace pekova
