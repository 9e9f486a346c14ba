#include "ledger/CellText.h"

#include "core/Amounts.h"
#include "core/DataFile.h"
#include "ledger/UnreadAmounts.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>

namespace pekova {

using enum LedgerColumn;

namespace {

QString linkText(const LedgerSession& session, const Line& line)
{
    // Every row of a budget's details is named so, one that has moved to the other side until the list is read again.
    if (session.policy().isBudgetDetails)
        return u"שורה מפחיתה"_s;
    return pekova::linkText(session.linkMarks().stateOf(line));
}

QString totalText(const TotalRow& total, LedgerColumn column)
{
    if (isAmountColumn(column))
        return formatSum(column == In ? total.sums.income() : total.sums.expense());
    return column == Details ? total.text : QString();
}

/// The file that a line of a merged ledger comes from, as its path without the extension.
QString sourceFileText(const QString& path)
{
    const QFileInfo file(path);
    return shownPath(QDir::toNativeSeparators(file.dir().filePath(file.completeBaseName())));
}

} // namespace

QString linkText(LinkState state)
{
    return state == LinkState::Highlighted ? u"V"_s : state == LinkState::Linked ? u"v"_s : QString();
}

OptionalDate dateIn(const Line& line, LedgerColumn column)
{
    switch (column) {
    case OrigDate:
        return line.origDate;
    case RefDate:
        return line.refDate;
    case ModifDate:
        return line.modifDate;
    default:
        return line.date;
    }
}

const QString* keptText(const Line& line, LedgerColumn column)
{
    switch (column) {
    case Confirm:
        return &line.confirm;
    case Details:
        return &line.detail;
    case Comment:
        return &line.comment;
    default:
        return nullptr;
    }
}

QString lineText(const LedgerSession& session, const Line& line, LedgerColumn column)
{
    if (const QString* kept = keptText(line, column))
        return *kept;
    switch (column) {
    case Link:
        return linkText(session, line);
    case Kind:
        return line.kind ? line.kind->shown() : QString();
    case Weekday:
        return line.date ? QString(getHebrewWeekdayLetter(*line.date)) : QString();
    case In:
        return amountText(line, Side::Income);
    case Out:
        return amountText(line, Side::Expense);
    case Type:
        return line.typeNum == Line::noType ? QString()
                                            : session.classification().typeText(line.typeNum, session.useCategPrefix());
    default:
        return isDateColumn(column) ? formatDate(dateIn(line, column)) : QString();
    }
}

QString cellText(const LedgerSession& session, Cell cell)
{
    const LedgerRows& rows = session.rows();
    if (const QString* held = session.heldText(cell))
        return *held;
    if (const Line* line = rows.lineAt(cell.row)) {
        if (session.showsAmountsBare(cell.column) && !session.showsFormatted(*line, cell.column))
            return lineText(session, *line, cell.column).remove(u',');
        if (cell.column != Balance)
            return lineText(session, *line, cell.column);
        return session.policy().showsBalances ? formatSum(rows.balanceAt(cell.row)) : QString();
    }
    const TotalRow* total = rows.totalAt(cell.row);
    return total ? totalText(*total, cell.column) : QString();
}

bool isCellBold(const LedgerSession& session, Cell cell)
{
    const Line* line = session.rows().lineAt(cell.row);
    if (!line || !isAmountColumn(cell.column))
        return !line;
    // A merged file's summaries are shown for their sums only.
    if (line->hasSubtractedDetails && !session.policy().isMergedFull)
        return (cell.column == In ? line->in : line->out) != 0;
    const bool isOwnSide = line->kind && line->kind->isIncome() == (cell.column == In);
    return isOwnSide && (line->isBudget || line->linkTzefiId != 0);
}

bool isBoldOnPaper(const Line& line, LedgerColumn column)
{
    const bool isIncome = column == LedgerColumn::In;
    return (line.isBudget && line.kind && line.kind->isIncome() == isIncome) ||
           (line.linkTzefiId != 0 && toAgorot(isIncome ? line.in : line.out) != 0);
}

QString cellToolTip(const LedgerSession& session, Cell cell)
{
    const Line* line = session.rows().lineAt(cell.row);
    if (!line)
        return {};
    if (session.policy().isMergedFull && session.policy().tipsNameOnlyTheFile)
        return sourceFileText(line->fileSource);
    if (cell.column == Kind)
        return line->kind ? session.classification().kindName(*line->kind) : QString();
    if (cell.column != Balance)
        return session.policy().isMergedFull ? sourceFileText(line->fileSource) : QString();
    if (!line->date)
        return {};
    const Ledger& ledger = session.ledger();
    const bool isMergedFull = session.policy().isMergedFull;
    return u"מסגרת אשראי: "_s +
           formatSum(isMergedFull ? ledger.merged.totalCredit(*line->date) : ledger.credit.creditOn(*line->date));
}

QString originText(const LedgerSession& session, const Line& line)
{
    const DataFile& file = session.file();
    if (session.policy().isMerged || session.policy().isMergedFull || !session.policy().showsOrigin)
        return {};
    if (line.relate != Line::notImported) {
        const auto name = file.value<QString>(u"SELECT filedesc FROM hhhfiles WHERE filenum = ? AND apptypenum = ?"_s,
                                              line.fileNum, line.appTypeNum);
        return name ? u"מקור השורה: "_s + *name : QString();
    }
    if (!line.clNum)
        return {};
    const auto detail =
        file.value<QString>(u"SELECT detail FROM constantlines WHERE constantlinenum = ?"_s, line.clNum);
    return detail ? u"מקור השורה פעולה קבועה: "_s + *detail : QString();
}

QString markedRowsText(int count)
{
    if (count == 0)
        return {};
    return count == 1 ? u"שורה אחת מסומנת"_s : u"%1 שורות מסומנות"_s.arg(count);
}

QString recordsCountText(const LedgerRows& rows)
{
    const QString all = u" מתוך %1"_s.arg(rows.lines().size());
    if (!rows.isFiltered())
        return all;
    const int shown = rows.shownLineCount();
    return all + (shown == 1 ? u" (מוצגת שורה אחת)"_s : u" (מוצגות %1 שורות)"_s.arg(shown));
}

} // namespace pekova
