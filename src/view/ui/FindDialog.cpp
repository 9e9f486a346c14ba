#include "view/ui/FindDialog.h"

#include "view/ui/SearchField.h"
#include "view/ui/SearchedTable.h"
#include "widgets/Fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>

namespace pekova {
namespace {

using Content = SearchedColumn::Content;

std::vector<SearchedColumn> searchedColumns(const ListColumns& list)
{
    std::vector<SearchedColumn> columns;
    for (int index = list.firstColumn; index <= list.lastColumn; ++index) {
        const bool isAmount = std::ranges::count(list.amountColumns, index) > 0;
        columns.push_back({index, index == list.kindColumn ? Content::Kind
                                  : isAmount               ? Content::Amount
                                                           : Content::Text});
    }
    return columns;
}

/// What the search of a list needs, for as long as the list lives.
struct ListSearch : QObject {
    ListSearch(QTableView& list, const QString& name, const ListColumns& columns)
        : QObject(&list), grid(list, name, searchedColumns(columns))
    {
        setObjectName(staticName);
    }
    ~ListSearch() override { delete dialog; }

    static inline const QString staticName = u"listSearch"_s;
    SearchedTable grid;
    QPointer<FindDialog> dialog;
};

} // namespace

FindDialog::FindDialog(QWidget* parent, const SearchContext& context)
    : SearchDialog(parent, u"frmFind"_s, u"חיפוש"_s, context)
{
    // Only in the search box does Enter go on to the next match.
    connect(what_, &SearchField::entered, this, [this] { find(Direction::Forward); });
    if (!context.session)
        return;
    auto* simple = named<QRadioButton>(u"ob_simple"_s, u"חיפוש רגיל"_s);
    advanced_ = named<QRadioButton>(u"ob_advanced"_s, u"חיפוש מתקדם"_s);
    form_->addRow(QString(), makeOptions(u"frameMode"_s, simple, advanced_));
    addLedgerOptions([](LedgerColumn) { return true; });
    connect(advanced_, &QRadioButton::toggled, this, [this] { showColumn(); });
    // The types are offered from the incomes each time their column is chosen.
    connect(columns_, &QComboBox::currentIndexChanged, incomes_, [this] {
        if (chosenColumn() == LedgerColumn::Type)
            incomes_->setChecked(true);
    });
}

std::optional<LedgerColumn> FindDialog::chosenColumn() const
{
    return advanced_ && advanced_->isChecked() ? SearchDialog::chosenColumn() : std::nullopt;
}

void FindDialog::showColumn()
{
    SearchDialog::showColumn();
    const auto column = chosenColumn();
    columns_->setEnabled(column.has_value());
    onlyBelowReset_->setEnabled(column.has_value());
    // A part of a date may be sought too, so dates are typed freely.
    what_->setContent(column && !isDateColumn(*column) ? searchedColumn(*column).content : Content::Text);
}

void showListFind(QWidget* window, Services services, QTableView& list, const ListColumns& columns, const QString& name)
{
    auto* search = dynamic_cast<ListSearch*>(list.findChild<QObject*>(ListSearch::staticName));
    if (!search)
        search = new ListSearch(list, name, columns);
    // Each press of the list's search starts a search from its first row.
    if (search->dialog)
        search->dialog->close();
    // The text sought in the list is the one sought in the ledger whose window opened it.
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : window;
    search->dialog = new FindDialog(window, {services.prompts, searchMemoryOf(*owner), {&search->grid, &list}});
    if (auto* listWindow = qobject_cast<QDialog*>(window))
        QObject::connect(listWindow, &QDialog::finished, search->dialog, &QWidget::close);
    search->dialog->start();
}

} // namespace pekova
