#include "ledger/IgnoreAlways.h"

#include "core/DataFile.h"
#include "core/Prompts.h"
#include "ledger/DeleteQuestions.h"
#include "ledger/LedgerSession.h"
#include "ledger/LineDeletion.h"
#include "ledger/LineStore.h"

namespace pekova {
namespace {

std::vector<Line> markedAndCurrentLines(const LedgerSession& session)
{
    std::vector<Line> lines = session.chosenLines();
    const Line* current = session.currentLine();
    if (current && std::ranges::count(lines, current->ref, &Line::ref) == 0)
        lines.push_back(*current);
    return lines;
}

bool qualifies(const LedgerSession& session, const Line& line)
{
    const bool isOfSummary = line.isSummary || (line.summaryId && line.ref.table != LineTable::SummaryDetails);
    return line.date && !session.isHistory(line.date) && line.relate == Line::imported && !isOfSummary &&
           !session.linkMarks().isLinked(line) &&
           session.file().exists(u"SELECT 1 FROM HHHFiles WHERE AppTypeNum = ? AND FileNum = ? AND IndNewOnly"_s,
                                 line.appTypeNum, line.fileNum);
}

bool moveLines(LedgerSession& session, const std::vector<Line>& lines)
{
    return session.change([&] {
        const Clock& clock = session.services().clock;
        // As stored, because a window may show converted amounts.
        for (const Line& line : lines)
            addToIgnoreAlways(session.file(), LineStore(session.file(), clock).find(line.ref).value_or(line));
        deleteStoredLines(session.file(), clock, lines);
        if (session.policy().afterDeleting)
            session.policy().afterDeleting(lines);
    });
}

void moveChosenLines(LedgerSession& session)
{
    Prompts& prompts = session.services().prompts;
    std::vector<Line> lines = markedAndCurrentLines(session);
    if (std::erase_if(lines, [&](const Line& line) { return !qualifies(session, line); }) > 0) {
        prompts.inform(u"אחת או יותר מהשורות שנבחרו לא יכנסו לטבלת חריגים בשל היותן שורות תקציב / שורות סיכום / "
                       "לפני שורת איפוס / אינן שורות יבוא של אסמכתאות חדשות"_s);
    }
    if (lines.empty())
        return prompts.inform(u"אף שורה לא הועברה לטבלת חריגים"_s);
    if (!keepsALine(session, lines, session.policy().mayBeEmptied && session.policy().mayBeIgnoredWhole))
        return;
    const bool emptiesList = lines.size() == session.rows().lines().size();
    if (std::ranges::any_of(lines, [](const Line& line) { return line.linkTzefiId > 0; }))
        prompts.inform(u"אחת או יותר מהשורות שנבחרו הורדו מתקציב . ההורדה מתקציב לשורות אלה תתבטל. "_s);
    if (!moveLines(session, lines))
        return;
    prompts.inform(lines.size() == 1 ? u"שורה אחת הועברה לטבלת חריגים"_s
                                     : u"%1 שורות הועברו לטבלת חריגים"_s.arg(lines.size()));
    if (emptiesList)
        emit session.emptied();
}

} // namespace

void addToIgnoreAlways(DataFile& file, const Line& line)
{
    const bool hasUniqueId =
        file.exists(u"SELECT 1 FROM HHHFiles WHERE AppTypeNum = ? AND FileNum = ? AND FldUniqueID IS NOT NULL"_s,
                    line.appTypeNum, line.fileNum);
    file.exec(u"INSERT INTO pekova_ResetLine_IgnoreAlways (apptypenum, inDate, FileNum, %1, Detail, [IN], [OUT]) "
              "VALUES (?, ?, ?, ?, ?, ?, ?)"_s.arg(hasUniqueId ? u"UniqueID"_s : u"Confirm"_s),
              line.appTypeNum, line.date, line.fileNum, hasUniqueId ? line.uniqueId : line.confirm, line.detail,
              line.in, line.out);
}

void moveToIgnoreAlways(LedgerSession& session)
{
    if (session.isWritable() && session.finishEditing())
        guarded(session.services().prompts, [&] { moveChosenLines(session); });
}

} // namespace pekova
