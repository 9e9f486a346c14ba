#pragma once

#include "drilldown/ui/Popup.h"
#include "ledger/LedgerSession.h"
#include "widgets/Dialog.h"

class QLabel;
class QSpacerItem;

namespace pekova {

class LedgerPane;

/// The drill-down window: a ledger pane in a role. It is opened through openPopup.
class GridDialog : public Dialog {
    Q_OBJECT

public:
    /// Reads the lines; throws Failure.
    GridDialog(QWidget* owner, PopupContext context, PopupQuery query);
    ~GridDialog() override;

    /// Until it is closed.
    PopupResult showLines();

    const PopupContext& context() const { return context_; }
    const PopupQuery& query() const { return query_; }
    LedgerSession& session() { return session_; }
    LedgerPane& pane() const { return *pane_; }
    QString label() const;
    /// In the details of a budget, its line.
    std::optional<LineRef> budgetLine() const { return budgetLine_; }

    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void readLines();
    void arrange();
    void sizeFirst();
    void fitWholeRows();
    void linesLoaded();
    void enableGrid();
    bool staysOpenWithoutLines() const;
    void closeWithoutLines();

    const PopupContext context_;
    const PopupQuery query_;
    LedgerSession session_;
    std::optional<LineRef> budgetLine_;
    LedgerPane* pane_ = nullptr;
    QLabel* label_ = nullptr;
    /// Below the grid, the room that is less than a row.
    QSpacerItem* partOfARow_ = nullptr;
    PopupResult result_;
};

} // namespace pekova
