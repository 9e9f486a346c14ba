#include "ledger/LineCommands.h"

#include "ledger/CellColours.h"
#include "ledger/DeleteQuestions.h"
#include "ledger/LedgerSession.h"
#include "ledger/LineDeletion.h"
#include "ledger/ResetLine.h"

namespace pekova {

namespace {

int Line::*fieldOf(OwnColour which)
{
    return which == OwnColour::Text ? &Line::ownForeColor : &Line::ownBackColor;
}

void updateMarkedAndCurrent(LedgerSession& session, const std::function<void(Line&)>& update)
{
    if (!session.leaveCell())
        return;
    std::vector<int> rows = session.rows().markedRows();
    if (session.currentLine() && !session.rows().isMarked(session.cursor().row))
        rows.push_back(session.cursor().row);
    session.showInTheirColours(rows);
    session.updateLines(rows, update);
}

} // namespace

void deleteLines(LedgerSession& session)
{
    if (!session.isWritable() || !session.policy().mayDelete || !session.finishEditing())
        return;
    if (const QString& refusal = session.policy().deleteRefusal; !refusal.isEmpty())
        return session.services().prompts.warn(refusal);
    session.forgetUndo();
    if (session.rows().markedCount() == 0)
        session.toggleMarks(session.cursor().row, session.cursor().row);
    const std::vector<Line> chosen = session.chosenLines();
    std::vector<Line> doomed;
    guarded(session.services().prompts, [&] { doomed = askWhichToDelete(session, chosen); });
    if (doomed.empty())
        return;
    const bool emptiesList = doomed.size() == session.rows().lines().size();
    const bool wereDeleted = session.change([&] {
        deleteStoredLines(session.file(), session.services().clock, doomed);
        if (session.policy().afterDeleting)
            session.policy().afterDeleting(doomed);
    });
    if (!wereDeleted)
        return;
    reportKeptLines(session.services().prompts, int(chosen.size() - doomed.size()));
    if (emptiesList)
        emit session.emptied();
}

void deleteAllLines(LedgerSession& session)
{
    if (!session.finishEditing())
        return;
    session.markAll();
    deleteLines(session);
}

void toggleImportMatching(LedgerSession& session)
{
    const Line* line = session.currentLine();
    if (!line || !session.isWritable() || line->ref.table == LineTable::History)
        return;
    const bool takesPart = line->relate == Line::notImported && !line->isBudget;
    if (!takesPart && line->relate != Line::imported)
        return;
    const int relate = takesPart ? Line::imported : Line::notImported;
    if (session.updateLines({session.cursor().row}, [&](Line& each) { each.relate = relate; })) {
        session.services().prompts.show({.text = u"שורה זו "_s + (takesPart ? QString() : u"לא "_s) +
                                                 u"תלקח בחשבון בסינכרון הפקובה מול תנועות יבוא חיצוני"_s,
                                         .readsLeftToRight = !session.policy().tellsImportMatchingFromTheRight});
    }
}

void setIpusClicked(LedgerSession& session)
{
    if (!session.isWritable() || !session.isNaturalView() || !session.finishEditing() || !session.currentLine())
        return;
    Prompts& prompts = session.services().prompts;
    const OptionalDate date = session.currentLine()->date;
    guarded(prompts, [&] {
        if (date && confirmsEndOfBudgets(session.file(), prompts, *date))
            session.change([&] { updateIpus(session.file(), *date); });
    });
}

std::optional<QColor> currentOwnColour(const LedgerSession& session, OwnColour which)
{
    const std::vector<Line> lines = session.chosenLines();
    const auto field = fieldOf(which);
    if (lines.empty() || std::ranges::count(lines, lines.front().*field, field) != std::ssize(lines))
        return {};
    return fromStoredColour(lines.front().*field);
}

void setOwnColour(LedgerSession& session, OwnColour which, QColor colour)
{
    updateMarkedAndCurrent(session, [&](Line& line) { line.*fieldOf(which) = toStoredColour(colour); });
}

void clearOwnColours(LedgerSession& session)
{
    updateMarkedAndCurrent(session, [](Line& line) { line.ownForeColor = line.ownBackColor = Line::noColour; });
}

} // namespace pekova
