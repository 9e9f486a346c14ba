#include "ledger/HistoryQuestions.h"

#include "ledger/LedgerSession.h"

namespace pekova {

namespace {

const QString updatesHistory =
    u".הינך מעדכן נתון בשורה שאינה מאוחרת מתאריך האיפוס. עדכון זה עלול לעדכן נתוני היסטוריה"_s;

bool askOrRefuse(const LedgerSession& session, const Line& line, const QString& question, const QString& refusal)
{
    Prompts& prompts = session.services().prompts;
    if (!session.policy().isSummaryDetails && line.ref.table != LineTable::SummaryDetails)
        return prompts.askYesNo(question);
    prompts.warn(refusal);
    return false;
}

} // namespace

bool allowsChangeInHistory(const LedgerSession& session, const Line& line)
{
    return !session.isHistory(line.date) || session.isReplacingAll() ||
           session.services().prompts.askYesNo(updatesHistory);
}

bool allowsNewDate(const LedgerSession& session, const Line& line, QDate date, bool isPending)
{
    if (isPending || session.policy().listsBadLines) {
        return !session.isHistory(date) ||
               askOrRefuse(session, line,
                           u".השורה "_s + (isPending ? u" החדשה"_s : QString()) +
                               u"לא תהיה מאוחרת מתאריך האיפוס. עדכון זה עלול לעדכן נתוני היסטוריה"_s,
                           u"השורה החדשה לא תיכנס לפקובה בגלל תאריך מוקדם משורת האיפוס"_s);
    }
    if (session.isHistory(line.date))
        return askOrRefuse(session, line, updatesHistory, u"אין אפשרות לעדכן נתון בשורה שאינה מאוחרת מתאריך האיפוס"_s);
    return !session.isHistory(date) ||
           askOrRefuse(session, line,
                       u".שורה זו תעבור לתאריך שאינו מאוחר מתאריך האיפוס. עדכון זה עלול לעדכן נתוני היסטוריה"_s,
                       u"שורה זו אינה יכולה להיות מועברת לתאריך שאינו מאוחר מתאריך האיפוס"_s);
}

bool confirmsBalanceChange(Prompts& prompts, const QString& title)
{
    return prompts.show({.text = u" שים לב!! \n"
                                 u"השינוי אותו אתה מבצע משפיע על שורות לפני שורת האיפוס !!   \n"
                                 u"אישור הפעולה יגרום לשינוי היתרה בשורת האיפוס ולאי התאמה מול הבנק.\n"
                                 u" האם ברצונך להמשיך?  "_s,
                         .icon = Message::Icon::Error,
                         .buttons = Message::Buttons::OkCancel,
                         .title = title}) == Answer::Ok;
}

} // namespace pekova
