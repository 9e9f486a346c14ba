#pragma once

#include "banksync/Reconciliation.h"
#include "ledger/ui/LedgerPane.h"

namespace pekova {

class BankModel;

/// The bank's rows under the ledger's grid, column for column, with the sums of those that are marked. The
/// reconciliation and that grid must outlive it.
class BankGrid : public QWidget {
    Q_OBJECT

public:
    BankGrid(Reconciliation& sync, GridView& ledgerGrid);
    ~BankGrid() override;

    /// The sums of the marked bank rows stand inside the lower edge of `title`.
    void showSumsInside(QWidget& title);

    GridView& grid() const { return *grid_; }
    /// To the nearest row that is shown.
    void moveTo(int row, int column);
    void goToResetRow();

signals:
    void requested(pekova::LedgerPane::Request request);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectMouse();
    void followColumns();
    void showRows();
    void showSums();
    bool pressKey(const QKeyEvent& event);
    void moveBy(int rows);
    void moveAcross(int step);
    void findFromCell();

    Reconciliation& sync_;
    GridView& ledgerGrid_;
    BankModel* model_;
    GridView* grid_;
    Reconciliation::Phase shownPhase_ = Reconciliation::Phase::Manual;
    TotalsStrip* sums_;
};

} // namespace pekova
