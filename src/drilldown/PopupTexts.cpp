#include "drilldown/PopupTexts.h"

#include "core/Texts.h"
#include "ledger/LedgerSession.h"

namespace pekova {
namespace {

using Style = ReportLines::Style;

const QString noLines = u"אין תנועות"_s;

QString sideText(Side side)
{
    return side == Side::Income ? u"הכנסות"_s : u"הוצאות"_s;
}

QString kindsText(const ReportLines& query, const Classification& lists)
{
    QStringList kinds;
    for (const Kind kind : query.kinds)
        kinds << kind.shown();
    const QString text = u"תנועות בסיווג "_s + kinds.join(u',');
    if (query.style == Style::ByKind)
        return text + u' ' + lists.kindName(query.kinds.front());
    return query.detail.isEmpty() ? text : text + u" ובפירוט \"%1\""_s.arg(query.detail);
}

/// Empty when the lines were chosen by their dates alone.
QString subjectText(const ReportLines& query, const Classification& lists)
{
    if (query.typeNum)
        return u"תנועות מסוג "_s + lists.typeText(*query.typeNum, false);
    if (const TypeCategory* category = query.categoryNum ? lists.findCategory(*query.categoryNum) : nullptr)
        return u"תנועות מקטגוריית "_s + category->name;
    if (!query.kinds.empty())
        return kindsText(query, lists);
    return query.side ? sideText(*query.side) : QString();
}

QString daysText(const ReportLines& query)
{
    if (!query.from)
        return {};
    if (query.takesRange() && query.to && query.to != query.from)
        return u"  מ: %1 עד: %2"_s.arg(formatDate(query.from), formatDate(query.to));
    const QString day = u"  לתאריך "_s + formatDate(query.from);
    // A day's lines of the kinds of a report are told by the date that the report counts by, as its range would be.
    switch (query.takesRange() || query.style == Style::DaySummary ? query.dateColumn : ReportDate::Value) {
    case ReportDate::Value:
        return day;
    case ReportDate::Original:
        return day + u" , לפי תאריך יצירה"_s;
    case ReportDate::ReferenceOrValue:
        return day + u" , לפי תאריך אסמכתא [תאריך ערך]"_s;
    case ReportDate::ReferenceOrOriginal:
        return day + u" , לפי תאריך אסמכתא [תאריך יצירה]"_s;
    case ReportDate::Reference:
        break;
    }
    return {};
}

QString conversionNote(const ReportLines& query, const Ledger& ledger)
{
    if (const auto currency = query.viewCurrency ? query.viewCurrency : ledger.merged.viewCurrency)
        return u" - מומר למטבע : "_s + currencyName(*currency);
    // A report that asks for the conversion is told of its file's factor, by which the lines are shown.
    if (query.showsConversion && query.conversion != 0)
        return (query.conversion > 0 ? u" - מוכפל ב: "_s : u" - מחולק ב: "_s) +
               QString::number(std::abs(query.conversion), 'f', 4);
    return u" - ללא המרה"_s;
}

QString reportLabel(const ReportLines& query, const QString& filePath, const Ledger& ledger)
{
    const bool isOfOneAccount = query.style < Style::ByKind;
    const QString subject = isOfOneAccount ? QString() : subjectText(query, ledger.classification);
    QString label = subject + daysText(query);
    if (subject.isEmpty()) {
        const QString word = query.style == Style::DayIncomes    ? sideText(Side::Income)
                             : query.style == Style::DayExpenses ? sideText(Side::Expense)
                                                                 : u"תנועות"_s;
        label = u"  %1 - %2"_s.arg(getFileTitle(filePath), word) +
                (query.takesRange() ? daysText(query) : u" לתאריך "_s + formatDate(query.from));
        // A day's lines of the kinds of a report name their day once for the window and once for the report.
        if (query.style == Style::DaySummary)
            label += daysText(query);
    }
    // The note is told by each that has it to tell: the lines of one account, a report that asks for it, and a merged
    // file; so it may stand twice.
    const int notes = int(isOfOneAccount) + int(query.showsConversion) + int(query.isMerged);
    return label + conversionNote(query, ledger).repeated(notes);
}

} // namespace

QString popupTitle(const PopupQuery& query, const QString& filePath)
{
    if (hasRole<BudgetLines>(query))
        return u"פרטי שורת התקציב"_s;
    return (hasRole<ReportLines>(query) ? u"פירוט תנועות - "_s : u"פקובה - "_s) + getFileTitle(filePath);
}

QString popupLabel(const PopupQuery& query, const QString& filePath, const LedgerSession& session)
{
    if (const auto* report = std::get_if<ReportLines>(&query))
        return reportLabel(*report, filePath, session.ledger());
    if (!hasRole<SummaryLines>(query))
        return u"   תכנון - "_s + getFileTitle(filePath);
    const std::vector<Line>& rows = session.rows().lines();
    return rows.empty()
               ? noLines
               : u"תנועות לשורת סיכום בפירוט %1 לתאריך %2"_s.arg(rows.front().detail, formatDate(rows.front().date));
}

QString popupExplanation(const PopupQuery& query, bool isProcessWindow)
{
    if (hasRole<BudgetLines>(query))
        return u"שורת התקציב והשורות המופחתות ממנה"_s;
    if (hasRole<BadLines>(query) && isProcessWindow)
        return u"בתנועות אלה חסר תאריך או סכום ולכן בכל שורה יש למלא תאריך/סכום או למחוק אותה."_s;
    if (hasRole<BadLines>(query)) {
        return u"בתנועות אלה חסר תאריך או סכום או שאין התאמה בין הסיווג או הסוג לבין ההכנסה או ההוצאה .\n"
               u"ולכן בכל שורה יש למלא תאריך/סכום , להתאים סיווג או סוג מתאים להכנסה או ההוצאה או למחוק את השורה."_s;
    }
    if (isSyncStep(query, SyncLines::Step::UnmatchedBankLines)) {
        return isProcessWindow ? u"תנועות אלו בבנק נותרו ללא התאמה ולכן יצורפו לפקובה."_s
                               : u"תנועות אלה בבנק נותרו ללא התאמה ולכן יצורפו לפקובה."_s;
    }
    if (!isSyncStep(query, SyncLines::Step::UnmatchedLedgerLines))
        return {};
    return (std::get<SyncLines>(query).mustSayNoNewTrans
                ? u"אין תנועות חדשות בבנק, אך תנועות אלה בפקובה נותרו ללא התאמה\n ולכן הועברו לתאריך של היום."_s
            : isProcessWindow ? u"תנועות אלה בפקובה נותרו ללא התאמה ולכן הועברו לתאריך של היום."_s
                              : u"תנועות אלה בפקובה נותרו ללא התאמה ויועברו לתאריך של היום."_s) +
           u"\nהשורות לא ילקחו בחשבון בסינכרון הפקובה מול תנועות יבוא חיצוני."_s;
}

void sayNoLines(Prompts& prompts)
{
    prompts.show({.text = noLines, .icon = Message::Icon::Warning, .title = u"פקובה מזומנים"_s});
}

} // namespace pekova
