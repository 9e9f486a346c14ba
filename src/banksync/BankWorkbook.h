#pragma once

#include "banksync/BankRow.h"
#include "workbook/SheetCell.h"

#include <optional>

namespace pekova {

class Prompts;
struct ImportDefinition;

/// The transactions in a bank workbook's used range, up to its first row without a date. Only one balance is read, the
/// oldest or the newest; the others follow from the amounts. Empty when the workbook was refused, which the user is
/// told.
std::optional<BankRows> readBankRows(const CellRows& cells, const ImportDefinition& mapping, Prompts& prompts);

/// The same for the workbook that the mapping names. Throws Failure when it cannot be read.
std::optional<BankRows> readBankWorkbook(const ImportDefinition& mapping, Prompts& prompts);

/// Writes the rows, oldest first, into a fresh downloaded-data file, as the account that the workbook's path names, and
/// gives that file's path. Throws Failure when it cannot be written.
QString writeWorkbookBankData(const BankRows& rows, const QString& workbookPath);
/// The account under which writeWorkbookBankData keeps a workbook's rows.
QString workbookAccount(const QString& workbookPath);

} // namespace pekova
