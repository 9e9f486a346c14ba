#pragma once

#include "view/Find.h"
#include "widgets/Dialog.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QTableView;

namespace pekova {

class SearchField;

/// What a window remembers from one search to the next.
struct SearchMemory {
    QString text;
    bool isOnlyBelowReset = true;
};

/// The one memory of the searches of a window and of the lists that it opens.
SearchMemory& searchMemoryOf(QWidget& window);

/// A grid and the view that shows it.
struct SearchTarget {
    SearchedGrid* grid = nullptr;
    QTableView* view = nullptr;
};

/// Everything here must outlive the dialog.
struct SearchContext {
    Prompts& prompts;
    SearchMemory& memory;
    SearchTarget main;
    /// Null for a list that is no ledger: it has no columns to choose from and no reset line.
    LedgerSession* session = nullptr;
    /// Only during a reconciliation.
    SearchTarget bank;
};

/// What the find dialog and the replace dialog share. It is modeless, and deletes itself when it closes.
class SearchDialog : public Dialog {
public:
    /// Shows it, ready for typing.
    void start();

protected:
    SearchDialog(QWidget* parent, const QString& name, const QString& title, const SearchContext& context);

    void keyPressEvent(QKeyEvent* event) override;

    /// Empty while every column is searched.
    virtual std::optional<LedgerColumn> chosenColumn() const;
    /// Fits the fields to the column.
    virtual void showColumn();

    static QWidget* makeOptions(const QString& name, QRadioButton* chosen, QRadioButton* other);
    /// Adds the choice of the column, which starts on the cursor's, and the options that go with it.
    void addLedgerOptions(const std::function<bool(LedgerColumn)>& isOffered);
    void tidyFields();
    void find(Direction direction);
    /// The user would not go on from the other end of the grid.
    virtual void searchCancelled();
    /// The cursor stands on a match in the grid.
    virtual void matchFound(const SearchTarget&) {}
    /// The next search starts from the cursor, and the dialog does not hide that cell.
    void followCursor(const SearchTarget& target, Direction direction);

    const SearchContext context_;
    QFormLayout* form_;
    SearchField* what_;
    QPushButton* next_;
    QComboBox* columns_ = nullptr;
    QRadioButton* incomes_ = nullptr;
    QCheckBox* onlyBelowReset_ = nullptr;

private:
    QWidget* makeSides();
    QWidget* makeGridChoice();
    const SearchTarget& target() const { return isInBank_ ? context_.bank : context_.main; }

    QPushButton* previous_;
    QWidget* sides_ = nullptr;
    GridPlace position_;
    bool isInBank_ = false;
};

} // namespace pekova
