#pragma once

#include "view/Find.h"
#include "view/ui/SearchDialog.h"
#include "view/ui/SearchedTable.h"

#include <QPointer>

namespace pekova {

class GridView;
class MainWindow;

/// The searches of the main window: its find and replace dialogs, and in a reconciliation the search for a cell's
/// match in the other grid. Reached through MainWindow::state.
class Finding : public QObject {
public:
    /// What a search must know of a reconciliation's grid, whose columns are numbered as the ledger's.
    struct BankHooks {
        std::function<void(int row, int column)> moveTo;
        std::function<bool(int row)> isLinked;
        std::function<bool(int row)> isBelowReset;
        /// Makes the two rows the only ones that are marked for linking.
        std::function<void(int ledgerRow, int bankRow)> markPair;
    };

    explicit Finding(MainWindow& window);
    ~Finding() override;

    void addCommands();
    /// The grid is searched for as long as the reconciliation shows it.
    void setBankGrid(GridView* view, BankHooks hooks);
    /// While a found pair is shown, the grid whose cell the search took its text from.
    GridView* matchSource() const;
    /// Whether the ledger's grid had the focus after the bank's did.
    bool isMainGridActive() const { return isMainGridActive_; }

private:
    struct ShownMatch {
        MatchQuery query;
        bool isInBank = false;
    };

    template <typename SearchDialogType>
    void showDialog();
    /// Both dialogs, or the find dialog alone.
    void closeDialogs(bool alsoReplace = true);
    bool hasBankGrid() const;
    void findMatch(Direction direction);
    void showMatch(const ShownMatch& match, int afterRow, Direction direction);
    void forgetMatch();

    MainWindow& window_;
    SearchedLedger ledger_;
    SearchMemory& memory_;
    /// One of each at a time.
    QPointer<SearchDialog> find_;
    QPointer<SearchDialog> replace_;
    QPointer<GridView> bankView_;
    std::optional<SearchedTable> bank_;
    std::function<void(int, int)> markPair_;
    bool isMainGridActive_ = true;
    /// Until a cursor moves, F3 goes on from it.
    std::optional<ShownMatch> match_;
};

} // namespace pekova
