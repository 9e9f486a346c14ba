#pragma once

#include "view/Replace.h"
#include "view/ui/SearchDialog.h"

namespace pekova {

/// Finds a value in one column and replaces it. The replacing is always done in the ledger, whichever grid is searched.
class ReplaceDialog : public SearchDialog {
public:
    /// The context must have a session.
    ReplaceDialog(QWidget* parent, const SearchContext& context);

protected:
    void showColumn() override;
    /// It stays open, and the ledger's window takes the focus.
    void searchCancelled() override;
    /// The found cell can be typed into at once.
    void matchFound(const SearchTarget& target) override;

private:
    void replace(ReplaceResult (*operation)(LedgerSession&, const Replacement&));
    void focusGrid(const SearchTarget& target);

    SearchField* to_;
};

} // namespace pekova
