#pragma once

#include "banksync/BankAccount.h"
#include "banksync/Reconciliation.h"

namespace pekova {

class BankGrid;
class BankPane;
class Downloader;
class MainWindow;
class WaitNote;

/// Leads the main window through a reconciliation: from the bank menu, a download or a workbook to the split window and
/// back. Get it with MainWindow::state. Its commands throw Failure.
class BankSync : public QObject {
public:
    enum class State { Full, BankMenu, Waiting, Manual, Automatic };

    explicit BankSync(MainWindow& window);
    ~BankSync() override;

    State state() const;
    /// Whether the reconciliation under way fetches the bank's rows itself, rather than leave them to the user.
    bool startsWithDownload() const { return options_.isAuto; }
    /// Only in the manual and the automatic state.
    Reconciliation& reconciliation() const { return *sync_; }
    /// The bank's rows have the keyboard, and commands on the ledger's current line wait.
    bool bankGridHasFocus() const;

    void start();
    void startFromWorkbook(BankRows rows, const QString& path);
    /// Completes an automatic reconciliation, and leaves any other.
    void end();
    /// Asks whether an automatic one is to be completed or undone. False when the window stays split.
    bool exit();
    /// The same, but when the bank had nothing new it stores what was done without asking.
    void leave();

    void compareBalances();
    /// Links the marked rows, and says where the keys go on.
    void createRowLink();
    void findMatches();
    void setTargetDate();
    void editOptions();

private:
    /// What every start does first.
    void prepare();
    void split();
    void chooseBank(int iBank);
    void download(const BankAccount& account);
    void downloadEnded(const BankAccount& account, bool hasSucceeded);
    void load(const DataFile& data, const BankAccount& account);
    void begin(BankRows rows, const QString& caption);
    void connectGrids();
    void connectFind();
    /// Undoes whatever was not stored, and brings the full window back.
    void restore();
    void stopWaiting();
    void leaveIfFinished();
    /// After several lines were linked through their review, the ledger goes back to the first of them.
    void showReviewedLink(const RowLink& link, const std::vector<LineRef>& marked);

    MainWindow& window_;
    SyncOptions options_;
    BankPane* pane_ = nullptr;
    WaitNote* waitNote_ = nullptr;
    std::unique_ptr<Downloader> downloader_;
    std::unique_ptr<Reconciliation> sync_;
    std::unique_ptr<BankGrid> grid_;
};

} // namespace pekova
