#pragma once

#include "ledger/Line.h"
#include "ledger/LineCommands.h"

#include <QWidget>

#include <utility>

class QVBoxLayout;

namespace pekova {

class BudgetStrip;
class CellEditing;
class GridView;
class LedgerSession;
class NavigationStrip;
class TotalsStrip;

/// A session on the screen: its grid, editors, sums and navigation strip. Commands are the session's own and those of
/// ledger/LineCommands.h; here are only those that open a dialog. The session must outlive the pane.
class LedgerPane : public QWidget {
    Q_OBJECT

public:
    /// What a key or a click asks of the window around the pane, about the current cell.
    enum class Request {
        Help,
        Find,
        FindNext,
        FindPrevious,
        CloseFind,
        Print,
        SetResetLine,
        SubtractFromBudget,
        SummaryDetails,
        BudgetDetails,
        ToggleLinkedRows,
        ClearLinkMarks
    };

    explicit LedgerPane(LedgerSession& session, QWidget* parent = nullptr);
    ~LedgerPane() override;

    LedgerSession& session() const { return session_; }
    /// For its headerMenuRequested and focusChanged, and for whatever must follow its columns.
    GridView& grid() const { return *grid_; }
    /// The sums of the lines marked for linking to the bank stand inside the lower edge of `title`.
    void showLinkSumsInside(QWidget& title);
    NavigationStrip& navigation() const { return *navigation_; }
    /// The sums of the marked or the filtered lines stand over the top edge of `host`, a strip under the grid as wide
    /// as the window, or with none on the navigation strip, beneath its texts.
    void showSumsOn(QWidget* host);

    /// Shows a budget line as it was, above the grid, and what is left of it, below.
    void showBudgetStrips(LineRef budgetLine);
    /// While it is open, Escape in an editor asks to close it.
    void setFindOpen(bool isOpen) { isFindOpen_ = isOpen; }
    /// Another window's find dialog, which counts as this one's while it is open.
    void setFindBehind(std::function<bool()> isOpen) { isFindBehindOpen_ = std::move(isOpen); }
    bool isFindOpen() const { return isFindOpen_ || (isFindBehindOpen_ && isFindBehindOpen_()); }
    /// A cell of the grid is being typed in.
    bool isEditorOpen() const;
    /// A shortcut that gives no character of its own leaves the next one typed into the grid or a budget strip to go
    /// to waste, even in a later keystroke.
    void swallowNextCharacter() { swallowsNextCharacter_ = true; }
    /// Called with each key that gives a character: whether it is the one to go to waste.
    bool takeSwallowedCharacter() { return std::exchange(swallowsNextCharacter_, false); }
    /// The budget's details come back after a reading to the line last clicked, as high as it was then.
    void rememberClickedLine();

    void editColoringRules();
    /// Opens the colour chooser and colours the marked lines and the current one. Gives the colour, unless cancelled.
    std::optional<QColor> chooseOwnColour(OwnColour which);

signals:
    void requested(pekova::LedgerPane::Request request);
    /// A right click, after the cursor went to its cell.
    void menuRequested(QPoint globalPosition);
    /// A click or a drag in the link column.
    void linkColumnSwept(int firstRow, int lastRow);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void followSession();
    void connectNavigation();
    void goTo(const QString& text);
    void focusLeft();
    void showCursor();
    void showCells();
    void showSums();
    void showStatus();
    void returnToClickedLine();

    struct Place {
        LineRef line;
        int offset = 0;
    };

    LedgerSession& session_;
    GridView* grid_;
    CellEditing* editing_;
    TotalsStrip* markedSums_;
    TotalsStrip* linkSums_;
    TotalsStrip* totals_;
    NavigationStrip* navigation_;
    QVBoxLayout* layout_;
    std::vector<BudgetStrip*> budgetStrips_;
    /// How far under the top row the cursor stood before the rows were rearranged.
    int cursorOffset_ = 0;
    std::optional<Place> clicked_;
    bool wasShown_ = false;
    bool isFindOpen_ = false;
    std::function<bool()> isFindBehindOpen_;
    bool swallowsNextCharacter_ = false;
};

} // namespace pekova
