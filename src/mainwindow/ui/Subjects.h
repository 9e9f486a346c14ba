#pragma once

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace pekova {

class LedgerFilters;
class MainWindow;
enum class DateRangeForm;
enum class LedgerColumn;
struct ImportSource;
struct Line;
struct PrintRange;

/// Lets every subject add its commands to the window's table. Each has one function, in a file of its own.
void connectSubjects(MainWindow& window);

void connectCommandRules(MainWindow& window);

void connectLineCommands(MainWindow& window);
// The entries of the line menu that hand the current line to another subject, once it was found fit for that.
void addFilterByChoiceCommand(MainWindow& window, const std::function<void(const Line&, LedgerColumn)>& filterBy);
void addConvertToConstantCommand(MainWindow& window, const std::function<void(const Line&)>& convert);

void connectColourCommands(MainWindow& window);

void connectEntryCommands(MainWindow& window);

void connectFilterCommands(MainWindow& window);
LedgerFilters& filtersOf(MainWindow& window);

void connectFindCommands(MainWindow& window);

void connectDetailCommands(MainWindow& window);
/// Opens the lines of a budget over the owner, and reads the ledger again when they were changed.
void showBudgetDetails(MainWindow& window, QWidget* owner, const Line& budget);

/// The graph pane and the daily summary.
void connectSummaryCommands(MainWindow& window);
/// Goes back to the whole ledger and opens the daily summary under it, or under a cover that takes its place.
void showDailySummary(MainWindow& window, QWidget* cover = nullptr);
bool isDailySummaryCovered(MainWindow& window);
/// For a process that was started for the daily summary, and has just read its ledger.
void startAsDailySummary(MainWindow& window);

void connectFileMenuCommands(MainWindow& window);

void connectOutputCommands(MainWindow& window);
/// Opens on the range that was last chosen for any print of this window. Empty when cancelled.
std::optional<PrintRange> askPrintRange(MainWindow& window, DateRangeForm form);

void connectOptionCommands(MainWindow& window);
/// The dialog of the shown columns, with its corner at a point of the screen.
void chooseColumns(MainWindow& window, std::optional<QPoint> corner);

/// Whether the user has chosen the ledger's columns in this window. The optional columns' filter buttons follow their
/// columns from the start; every other filter button follows its column only from that choice on.
struct ColumnChoice {
    explicit ColumnChoice(MainWindow&) {}
    bool isMade = false;
};

void connectHelpCommands(MainWindow& window);
void connectBankSyncCommands(MainWindow& window);

void connectImportCommands(MainWindow& window);
enum class ImportWindow { Definitions, Run };
/// The two commands of every source and of the default one. They open the window here, or in a second process.
void addImportSourceCommands(MainWindow& window, const std::function<void(const ImportSource&, ImportWindow)>& open);

void connectReportCommands(MainWindow& window);
void connectGroupReportCommands(MainWindow& window);
void connectPeriodReportCommands(MainWindow& window);
enum class LedgerFirst { GoesBackToMain, KeepsItsView };
/// A toggle that stays down while `showReport`, which is modal, runs. Unless told otherwise the ledger first goes back
/// to its plain view; it is read again when the file was changed meanwhile.
void addReportCommand(MainWindow& window, const QString& id, const std::function<void()>& showReport,
                      LedgerFirst ledger = LedgerFirst::GoesBackToMain);

} // namespace pekova
