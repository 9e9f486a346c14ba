#pragma once

#include "core/Services.h"
#include "view/ui/SearchDialog.h"

namespace pekova {

/// Searches the text of every shown column or, in its advanced mode, the values of one.
class FindDialog : public SearchDialog {
public:
    FindDialog(QWidget* parent, const SearchContext& context);

protected:
    std::optional<LedgerColumn> chosenColumn() const override;
    void showColumn() override;

private:
    QRadioButton* advanced_ = nullptr;
};

/// Which columns of a list are searched, and which of them hold more than text.
struct ListColumns {
    int firstColumn = 0;
    int lastColumn = 0;
    std::vector<int> amountColumns;
    std::optional<int> kindColumn;
};

/// Opens the find dialog on a list that is no ledger, as a child of the list's window, so that it works while that
/// window is modal. `name` is what messages call the list.
void showListFind(QWidget* window, Services services, QTableView& list, const ListColumns& columns,
                  const QString& name);

} // namespace pekova
