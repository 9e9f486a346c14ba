#include "banksync/BankWorkbook.h"

#include "core/Amounts.h"
#include "core/DataFile.h"
#include "core/Prompts.h"
#include "core/Schema.h"
#include "core/Texts.h"
#include "import/MappedRow.h"
#include "platform/Folders.h"
#include "workbook/SheetReader.h"

#include <QFile>

namespace pekova {

namespace {

constexpr int longestText = 48;

BankRow bankRowOf(const MappedRow& cells, QDate date, const ImportDefinition& mapping)
{
    const auto amount = [&](const ImportSide& side) { return roundAmount(cells.amount(side.column).value_or(0)); };
    // Apostrophes become back-quotes, as in the rows that a download brings.
    BankRow row{date, fixQuotes(cells.text(mapping.fldConfirm)).trimmed().left(longestText),
                fixQuotes(cells.text(mapping.fldDetail)).left(longestText)};
    if (mapping.income.column == mapping.expense.column) {
        const double net = amount(mapping.income) * (mapping.negativeValField == NegativeValues::AreIncomes ? -1 : 1);
        (net > 0 ? row.in : row.out) = std::abs(net);
    } else {
        row.in = roundAmount(amount(mapping.income) * (mapping.income.isInverted ? -1 : 1));
        row.out = roundAmount(amount(mapping.expense) * (mapping.expense.isInverted ? -1 : 1));
    }
    return row;
}

/// `known` is the balance after the row at that place; without it the balances start from nothing.
void runBalances(BankRows& rows, size_t place, std::optional<double> known)
{
    qint64 balance = 0;
    for (BankRow& row : rows)
        row.balance = fromAgorot(balance += toAgorot(row.in) - toAgorot(row.out));
    const double opening = known ? *known - rows[place].balance : 0;
    for (BankRow& row : rows)
        row.balance = roundAmount(row.balance + opening);
}

} // namespace

std::optional<BankRows> readBankRows(const CellRows& cells, const ImportDefinition& mapping, Prompts& prompts)
{
    BankRows rows;
    std::vector<std::optional<double>> balances;
    for (int index = std::max(mapping.beginFromRow, 1) - 1; index < std::ssize(cells); ++index) {
        const MappedRow row(cells, index);
        if (row.text(mapping.fldDate).trimmed().isEmpty())
            break;
        const OptionalDate date = row.date(mapping.fldDate);
        if (!date) {
            prompts.warn(
                u"הקובץ אקסל להתאמת בנק מכיל בטור התאריך נתונים שאינם תאריכים, התאמת הבנק תופסק, יש לבדוק את הקובץ"_s);
            return {};
        }
        rows.push_back(bankRowOf(row, *date, mapping));
        balances.push_back(row.text(mapping.fldAccount).trimmed().isEmpty() ? std::nullopt
                                                                            : row.amount(mapping.fldAccount));
    }
    if (rows.empty()) {
        prompts.warn(u"הקובץ אקסל להתאמת בנק נמצא ריק, התאמת הבנק תופסק"_s);
        return {};
    }
    if (mapping.isDescending) {
        std::ranges::reverse(rows);
        std::ranges::reverse(balances);
    }
    if (mapping.calculateBalanceFromEnd)
        runBalances(rows, rows.size() - 1, balances.back().value_or(0));
    else
        runBalances(rows, 0, balances.front());
    std::ranges::stable_sort(rows, {}, &BankRow::date);
    return rows;
}

std::optional<BankRows> readBankWorkbook(const ImportDefinition& mapping, Prompts& prompts)
{
    return readBankRows(readFirstSheet(mapping.fileName).rows, mapping, prompts);
}

QString workbookAccount(const QString& workbookPath)
{
    return fixQuotes(workbookPath);
}

QString writeWorkbookBankData(const BankRows& rows, const QString& workbookPath)
{
    const QString path = u"%1/qez448u%2.dll"_s.arg(folders::work()).arg(99);
    QFile::remove(path);
    DataFile data(path, DataFile::Access::Create);
    const TableDefinition& table = workbookBankTable();
    table.createIn(data);
    const QString account = workbookAccount(workbookPath);
    // A text that the workbook leaves empty is kept as one blank, as a download keeps it.
    const auto kept = [](const QString& text) { return text.isEmpty() ? u" "_s : text; };
    Savepoint writing(data);
    for (const BankRow& row : rows) {
        data.exec(u"INSERT INTO %1 (accountNum, [date], confirm, description, [in], [out], balance) "
                  u"VALUES (?, ?, ?, ?, ?, ?, ?)"_s.arg(table.name),
                  account, row.date, kept(row.confirm), kept(row.description), row.in, row.out, row.balance);
    }
    writing.commit();
    return path;
}

} // namespace pekova
