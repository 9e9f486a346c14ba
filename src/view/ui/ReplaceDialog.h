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

private:
    void replace(ReplaceResult (*operation)(LedgerSession&, const Replacement&));

    SearchField* to_;
};

} // namespace pekova
