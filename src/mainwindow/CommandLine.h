#pragma once

#include "core/Dates.h"

#include <QStringList>

namespace pekova {

/// What a process was started to do.
enum class Role {
    Ledger,
    MergedFull,
    MergedNormal,
    Import,
    SyncFromFile,
    PeriodReport,
    BankReport,
    TreasurerBankReport,
    DailySummary,
    Compare,
    BankSync,
    Detail,
    SummaryDetail,
    Popup
};

/// The numbers are those of the command line.
enum class WriteStatus {
    ReadOnly = 0,
    /// The process that started this one holds the lock.
    Writes = 1,
    ByLock = 2,
    /// A report, read-only itself, of a ledger that is open for writing.
    ReportOfWritable = 3
};

/// The numbers are the command line's words.
enum class PopupWord {
    SyncLines = 0,
    UnmatchedBankLines = 1,
    UnmatchedLedgerLines = 2,
    BadLines = 3,
    BudgetDetails = 4,
    BudgetDetailsInSync = 5,
    UnmatchedLedgerLinesOnly = 9
};

/// The command line of the main program, decoded. A role fills only the fields that its line has.
struct CommandLine {
    Role role = Role::Ledger;
    bool isMerged = false;
    WriteStatus writeStatus = WriteStatus::ByLock;
    /// Empty for the bank reports, and for a ledger whose file the user is yet to choose.
    QString filePath;
    QString groupName;
    /// The mailbox of whoever waits for this process.
    QString callerHandle;
    bool startBankSyncAfterLoad = false;

    // An unattended run.
    QString ribbonCommandToRun;
    bool isImportProccessRun = false;
    bool ignoreOldResetLine = false;

    // A report, or the lines behind one of its sums.
    /// The period's letter, "gizbary" or "gizbaryFileManager".
    QString periodType;
    int reportStyle = 0;
    OptionalDate reportFromDate;
    OptionalDate reportToDate;
    QString reportKindList;
    int reportTypeNum = 0;
    QString reportDetail;
    double reportConversion = 0;
    qint64 summaryLineId = 0;
    PopupWord popup = PopupWord::SyncLines;
};

/// The line is the program's arguments with blanks between them. Throws Failure when a field is missing or bad.
CommandLine processCommandLine(const QString& line);

/// The kinds of a list in which each stands between apostrophes, one character apart ("'-2','-10'"). A list that does
/// not begin with an apostrophe names none.
QStringList quotedListItems(const QString& list);

} // namespace pekova
