#include "ledger/DeleteQuestions.h"

#include "core/DataFile.h"
#include "ledger/HistoryQuestions.h"
#include "ledger/LedgerSession.h"

namespace pekova {

namespace {

const QString systemLineWarning = u" היא שורת מערכת אשר מחיקה שלה עלול להשפיע באופן משמעותי על חישוב היתרה\n"
                                  u"? האם ברצונך למחוק את השורה בכל זאת"_s;

bool ask(Prompts& prompts, const QString& question, Message::Buttons buttons = Message::Buttons::YesNo)
{
    const Answer answer =
        prompts.show({.text = question, .icon = Message::Icon::Question, .buttons = buttons, .title = u"מחיקה"_s});
    return answer == Answer::Yes || answer == Answer::Ok;
}

bool allowsSingle(const LedgerSession& session, const Line& line)
{
    Prompts& prompts = session.services().prompts;
    if (line.isSummary && session.isHistory(line.date)) {
        prompts.warn(u"אין אפשרות למחוק שורת סיכום אשר אינה מאוחרת משורת האיפוס"_s);
        return false;
    }
    return line.detail != historyBalanceDetail || prompts.askYesNo(u"השורה "_s + line.detail + systemLineWarning);
}

bool confirmsAll(const LedgerSession& session, const std::vector<Line>& lines)
{
    Prompts& prompts = session.services().prompts;
    const bool isSingle = lines.size() == 1;
    QString question = u"האם אתה בטוח שברצונך למחוק את "_s +
                       (isSingle ? u"השורה המסומנת"_s : u"%1 השורות המסומנות"_s.arg(lines.size()));
    const auto isHistory = [&](const Line& line) { return session.isHistory(line.date); };
    if (!session.policy().listsBadLines && std::ranges::none_of(lines, isHistory))
        return ask(prompts, u'?' + question);

    question +=
        isSingle ? u" למרות שהיא אינה מאוחרת מתאריך האיפוס"_s : u" למרות שלפחות אחת מהן אינה מאוחרת מתאריך האיפוס"_s;
    if (!isSingle && std::ranges::any_of(lines, &Line::isSummary))
        question += u"\n(שים לב כי שורות סיכום שאינן מאוחרות מתאריך האיפוס לא ימחקו)"_s;
    if (!session.policy().warnsTwice)
        return ask(prompts, u'?' + question);
    return ask(prompts, question) && confirmsBalanceChange(prompts, u"מחיקה מנתוני היסטוריה"_s);
}

} // namespace

// A window's list may be emptied where its policy says so; the file's ledger never, or it would not open again.
bool keepsALine(const LedgerSession& session, const std::vector<Line>& lines)
{
    return keepsALine(session, lines, session.policy().mayBeEmptied);
}

bool keepsALine(const LedgerSession& session, const std::vector<Line>& lines, bool mayBeEmptied)
{
    if (lines.size() < session.rows().lines().size())
        return true;
    const auto inLedger = std::ranges::count(lines, LineTable::Ledger, [](const Line& line) { return line.ref.table; });
    if (mayBeEmptied && session.file().value<qint64>(u"SELECT count(*) FROM pekova"_s) > inLedger)
        return true;
    session.services().prompts.warn(u"יש להשאיר לפחות שורה אחת בפקובה"_s);
    return false;
}

bool letsGo(const LedgerSession& session, const Line& line)
{
    if (session.linkMarks().isLinked(line))
        return false;
    Prompts& prompts = session.services().prompts;
    const auto name = [&] { return line.detail + u" מתאריך "_s + formatDate(line.date); };
    if (line.isBudget) {
        return ask(prompts, u"האם למחוק את שורת התקציב "_s + name() + u" ולבטל את הקישור לשורות שהורדו ממנה"_s,
                   session.policy().warnsTwice ? Message::Buttons::YesNo : Message::Buttons::OkCancel);
    }
    if (line.isSummary) {
        return !session.isHistory(line.date) &&
               ask(prompts, u"האם למחוק את שורת הסיכום "_s + name() + u" ואת כל השורות המרכיבות אותה"_s);
    }
    return line.detail != historyBalanceDetail || prompts.askYesNo(u"השורה "_s + name() + systemLineWarning);
}

std::vector<Line> askWhichToDelete(const LedgerSession& session, const std::vector<Line>& chosen)
{
    Prompts& prompts = session.services().prompts;
    if (chosen.empty() || (chosen.size() == 1 && !allowsSingle(session, chosen.front())) ||
        !confirmsAll(session, chosen))
        return {};
    if (!keepsALine(session, chosen))
        return {};
    std::vector<Line> doomed;
    std::ranges::copy_if(chosen, std::back_inserter(doomed), [&](const Line& line) { return letsGo(session, line); });
    if (doomed.empty())
        prompts.warn(chosen.size() == 1 ? u"השורה לא נמחקה"_s : u"השורות לא נמחקו"_s);
    return doomed;
}

void reportKeptLines(Prompts& prompts, int kept)
{
    if (kept > 0)
        prompts.warn(kept == 1 ? u"אחת השורות לא נמחקה"_s : u"%1 מהשורות לא נמחקו"_s.arg(kept));
}

} // namespace pekova
