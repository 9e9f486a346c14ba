#pragma once

#include "files/ui/FileCommands.h"
#include "ledger/LedgerLoad.h"
#include "ledger/LedgerSession.h"
#include "mainwindow/CommandTable.h"
#include "reports/ReportId.h"

#include <QWidget>

#include <memory>

class QGridLayout;
class QLabel;
class QSplitter;
class QStackedWidget;
class QVBoxLayout;

namespace pekova {

class FileStrip;
class LedgerPane;
class OpenedLedger;
class Ribbon;
class TaskBar;

/// What shares the window with the ledger for a while: the daily summary, the dashboard or a reconciliation. The window
/// takes the widgets, and deletes them when the view closes.
struct SplitView {
    /// Under the ledger's grid.
    QWidget* lowerPane = nullptr;
    /// In place of the ledger's grid.
    QWidget* cover = nullptr;
    /// The ribbon comes first and the task pane stands between the two grids. Only its owner closes such a view; any
    /// other gives way to "back to main" and to the window's close box.
    bool isReconciliation = false;
    /// The window was opened for this view, so its close box does not stop at the ledger.
    bool isWindowsPurpose = false;
    std::function<void()> closed;
};

/// The window of one ledger: the frame, its layout and its closing. What its commands do is added by the subjects of
/// Subjects.h. The opened ledger must outlive it.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    /// Reads the lines again, and says what it is busy with.
    using Reader = std::function<Ledger(const LoadSteps&)>;

    /// Starts with the lines given; `reader` reads them again.
    MainWindow(Services services, OpenedLedger& opened, LedgerPolicy policy, Reader reader, Ledger ledger);
    ~MainWindow() override;

    Services services() const { return session_.services(); }
    LedgerSession& session() { return session_; }
    LedgerPane& pane() const { return *pane_; }
    CommandTable& commands() { return commands_; }
    Ribbon& ribbon() const { return *ribbon_; }
    void focusLedger();
    /// The data file as the user knows it.
    const QString& filePath() const;
    const FileStrip& strip() const { return *strip_; }
    /// The file was made of several accounts.
    bool isMergedFile() const { return isMergedFile_; }

    /// The one object of a type in which a subject keeps its state. It is made from the window when first asked for,
    /// and goes before the pane and the session do.
    template <typename State>
    State& state()
    {
        static const char key = 0;
        for (const auto& [owner, object] : states_) {
            if (owner == &key)
                return *static_cast<State*>(object.get());
        }
        const auto made = std::make_shared<State>(*this);
        states_.emplace_back(&key, made);
        return *made;
    }

    /// Closes the view that is open first.
    void showView(SplitView view);
    /// The grid under the ledger's, once shown, is as high as the ledger's: two pixels taller in a reconciliation.
    void fitSplit();
    void closeView();
    bool isReconciling() const { return view_ && view_->isReconciliation; }
    /// A view that "back to main" closes is open.
    bool showsSummaryView() const { return view_ && !view_->isReconciliation; }
    /// For a pane that stays, between the grid and the navigation strip; while a view shares the window, over the
    /// lower part of the split, whose grids keep their heights.
    void addBottomPane(QWidget* pane);
    /// The lines are filtered or sorted, or a summary view is open.
    bool isAwayFromMain() const;
    /// One step back towards the whole ledger in date order: the filters go first, and else the summary view. The
    /// ledger is read again, or only when something changed the file since it was read.
    enum class Reading { Always, WhenChanged };
    void goBackToMainNow(Reading reading = Reading::Always);

    /// Asked before closing, once nothing is being typed. False keeps the window open.
    void addCloseGuard(Condition mayClose) { closeGuards_.push_back(std::move(mayClose)); }
    /// False when the window stays open, and then nothing of the request is kept.
    bool closeAs(CloseRequest request);
    /// Closes a full merged ledger, so that the merged report that opened it runs this report.
    bool closeForReport(ReportId report);
    /// How it was closed.
    const CloseRequest& closeRequest() const { return closeRequest_; }
    std::optional<ReportId> requestedReport() const { return requestedReport_; }

signals:
    /// The session is about to show all lines in date order; whoever keeps filters switches them off.
    void aboutToResetView();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Ledger readShowingSteps(const Reader& reader);
    void showStatus(const QString& text);
    void arrange();
    void fitSplitNow();
    void laySplitUnderBottomPanes(bool isUnder);
    void connectPane();
    bool mayClose();

    OpenedLedger& opened_;
    const bool isMergedFile_;
    LedgerSession session_;
    CommandTable commands_;
    QVBoxLayout* column_;
    QVBoxLayout* upperColumn_;
    /// The split, and the panes under it in a column of their own.
    QGridLayout* middle_;
    QVBoxLayout* bottomPanes_;
    bool isFittingSplit_ = false;
    bool isFitPending_ = false;
    /// The lower pane's own margin under its grid, to which the split adds what the grids cannot share.
    int lowerMargin_ = 0;
    QSplitter* splitter_;
    QStackedWidget* gridPlace_;
    LedgerPane* pane_;
    FileStrip* strip_;
    Ribbon* ribbon_ = nullptr;
    TaskBar* tasks_ = nullptr;
    QLabel* status_;
    std::optional<SplitView> view_;
    std::vector<std::pair<const void*, std::shared_ptr<void>>> states_;
    std::vector<Condition> closeGuards_;
    CloseRequest closeRequest_;
    std::optional<ReportId> requestedReport_;
    bool isLeavingFile_ = false;
};

} // namespace pekova
