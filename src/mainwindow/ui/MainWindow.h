#pragma once

#include "files/ui/FileCommands.h"
#include "ledger/LedgerSession.h"
#include "ledger/ui/LedgerPane.h"

class QLabel;

namespace pekova {

class OpenedLedger;
class TaskPane;

/// The window of one ledger. The opened ledger must outlive it.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    /// Starts with the lines given; `reader` reads them again.
    MainWindow(Services services, OpenedLedger& opened, LedgerPolicy policy, LedgerSession::Reader reader,
               Ledger ledger);
    ~MainWindow() override;

    LedgerSession& session() { return session_; }

    /// False when a cell or a new line still needs the user, or the scenario could not be saved.
    bool closeAs(CloseRequest request);
    /// How it was closed.
    const CloseRequest& closeRequest() const { return closeRequest_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TaskPane* makeTaskPane();
    void showCaptions();
    void serve(LedgerPane::Request request);

    OpenedLedger& opened_;
    LedgerSession session_;
    std::unique_ptr<LedgerPane> pane_;
    FileCommands fileCommands_;
    QLabel* strip_;
    CloseRequest closeRequest_;
};

} // namespace pekova
