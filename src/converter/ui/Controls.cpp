#include "converter/ui/Controls.h"

#include <QHeaderView>
#include <QTableView>

namespace pekova {

void showAsRowList(QTableView& table)
{
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.setTabKeyNavigation(false);
    table.setWordWrap(false);
    table.verticalHeader()->hide();
    table.horizontalHeader()->setHighlightSections(false);
}

QLabel* wrappingLabel(const QString& name, const QString& text, const char* look)
{
    QLabel* label = makeLabel(text, look);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace pekova
