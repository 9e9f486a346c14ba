#pragma once

#include "import/DefinitionStore.h"
#include "support/Paths.h"
#include "support/TestLedger.h"
#include "workbook/TypedInput.h"
#include "workbook/XlsWriter.h"

namespace pekova::test {

/// Writes a workbook into the home folder from rows with "|" between their cells. Header only, as all of this file,
/// because few tests link the import.
inline void writeWorkbook(const QStringList& lines, const QString& name = "bank.xls")
{
    CellRows rows;
    for (const QString& line : lines) {
        rows.emplace_back();
        for (const QString& text : line.split(u'|'))
            rows.back().push_back(typedCell(text));
    }
    writeXls(inHome(name), rows);
}

/// Reads date, reference, details and one signed amount from bank.xls.
inline ImportDefinition bankDefinition()
{
    return {.appTypeNum = 1,
            .fileNum = 1,
            .fileName = "bank.xls",
            .fileDesc = "bank",
            .cardType = CardType::CashOrBank,
            .isUsed = true,
            .fldDate = {1},
            .fldConfirm = {2},
            .fldDetail = {3},
            .negativeValField = NegativeValues::AreExpenses,
            .income = {.isImported = true, .column = {4}, .kind = "+1", .typeNum = 500001},
            .expense = {.isImported = true, .column = {4}, .kind = "-2", .typeNum = 100001}};
}

/// Adds it, or changes the one stored under its number.
inline void storeDefinition(DataFile& file, const ImportDefinition& definition)
{
    setImportFolder(file, definition.appTypeNum, inHome(""));
    const bool isStored = file.value<int>(u"SELECT count(*) FROM HHHFiles WHERE AppTypeNum = ? AND FileNum = ?"_s,
                                          definition.appTypeNum, definition.fileNum) > 0;
    isStored ? updateImportDefinition(file, definition) : insertImportDefinition(file, definition);
}

/// A budget line of the kind "-2" that imports reduce.
inline qint64 addImportBudget(TestLedger& file, const QString& date, double amount)
{
    const qint64 id = file.add({.date = date,
                                .amount = -amount,
                                .detail = "budget",
                                .kind = "-2",
                                .more = {{"IndTzefi", 1}, {"relate", 99}, {"realtzefi", amount}}});
    file.set(id, "TzefiID", id);
    return id;
}

/// Each as "day/month|reference|details|signed amount".
inline QStringList linesOf(const TestLedger& file, const QString& condition = "relate = -1",
                           const QString& table = "pekova")
{
    return file.rows(u"SELECT strftime('%d/%m', [date]), confirm, detail, printf('%g', [in] - [out]) FROM "_s + table +
                     " WHERE " + condition + " ORDER BY [date], confirm");
}

} // namespace pekova::test
