#include "entry/ui/RowTable.h"

#include "widgets/Fields.h"

#include <QHeaderView>

namespace pekova {

QTableWidget* makeRowTable(const QString& name, const QStringList& titles, int wideColumn)
{
    auto* table = named<QTableWidget>(name, 0, int(titles.size()));
    table->setHorizontalHeaderLabels(titles);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setSectionResizeMode(wideColumn, QHeaderView::Stretch);
    return table;
}

} // namespace pekova
