#include "core/Amounts.h"
#include "core/DataFile.h"
#include "core/Prompts.h"
#include "import/IgnoredRows.h"
#include "import/ui/GridFinder.h"
#include "import/ui/ImportWindows.h"
#include "import/ui/TickTable.h"
#include "printing/ListPrint.h"
#include "printing/ui/Printing.h"
#include "widgets/Dialog.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QShortcut>

namespace pekova {
namespace {

enum GridColumn { Mark, Date, In, Out, Confirm, UniqueId, Detail, FileName };

class IgnoreAlwaysDialog : public Dialog {
public:
    IgnoreAlwaysDialog(QWidget* parent, Services services, DataFile& file, std::vector<IgnoredRow> rows);

private:
    void release();
    void print();

    Services services_;
    DataFile& file_;
    std::vector<IgnoredRow> rows_;
    QTableWidget* grid_ = makeTickTable(
        "flxgrd_IgnoreAlways", {"", "תאריך", "הכנסה", "הוצאה", "אסמכתא", "מזהה יחודי", "פרטים", "קובץ יבוא"}, Detail);
};

IgnoreAlwaysDialog::IgnoreAlwaysDialog(QWidget* parent, Services services, DataFile& file, std::vector<IgnoredRow> rows)
    : Dialog(parent, "frmIgnoreAlways", "ניהול חריגים"), services_(services), file_(file), rows_(std::move(rows))
{
    // The cell that a search finds must stand out.
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    for (const auto& [recId, line, fileName] : rows_) {
        addTickRow(*grid_, {false},
                   {formatDate(line.date), formatPlainAmount(line.in), formatPlainAmount(line.out), line.confirm,
                    line.uniqueId, line.detail, fileName});
    }
    setLaidOutWidths(*grid_, {{Mark, 500},
                              {Date, 1000},
                              {In, 850},
                              {Out, 850},
                              {Confirm, 1500},
                              {UniqueId, 1500},
                              {Detail, 3950},
                              {FileName, 2500}});
    // A double click turns a mark again, after the click that came with it: it leaves the mark as it was.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == Mark)
            setTicked(*grid_, row, Mark, !isTicked(*grid_, row, Mark));
    });
    // The list opens on its last row, so that a first search goes on from there and offers to begin again, while it
    // shows its first rows.
    grid_->setAutoScroll(false);
    grid_->setCurrentCell(grid_->rowCount() - 1, Mark);
    grid_->setAutoScroll(true);
    auto* finder = new GridFinder(*grid_, services.prompts, GridFinder::AtTheEnd::OfferToWrap);
    finder->searchesBackFromTheFirstCell();
    finder->paintFound(QColor(93, 188, 210), QColor(140, 140, 140));
    new QShortcut(Qt::Key_F3, this, [finder] { finder->find(GridFinder::Next); });
    new QShortcut(Qt::SHIFT | Qt::Key_F3, this, [finder] { finder->find(GridFinder::Previous); });
    body()->addWidget(grid_, 1);
    body()->addWidget(finder);
    connect(addButton("cmdDelete", "החזר ליבוא", "undo"), &QPushButton::clicked, this,
            [this] { guarded(services_.prompts, [this] { release(); }); });
    connect(addSideButton("cmdPrint", "הדפס", "print"), &QPushButton::clicked, this, &IgnoreAlwaysDialog::print);
    addCancel("סגור", "cmdClose");
    resize(1000, 560);
}

void IgnoreAlwaysDialog::release()
{
    Prompts& prompts = services_.prompts;
    std::vector<int> ticked = tickedRows(*grid_);
    if (ticked.empty())
        return prompts.warn("לא סומנו שורות למחיקה");
    if (!prompts.askYesNo(" ? האם אתה בטוח שברצונך למחוק את הרשומות המסומנות מטבלת החריגים", Answer::No))
        return;
    std::vector<qint64> recIds;
    for (const int row : ticked)
        recIds.push_back(rows_[row].recId);
    releaseIgnoredRows(file_, recIds);
    std::ranges::reverse(ticked);
    for (const int row : ticked) {
        grid_->removeRow(row);
        rows_.erase(rows_.begin() + row);
    }
    prompts.inform("הרשומות נמחקו בהצלחה");
    if (rows_.empty())
        accept();
}

void IgnoreAlwaysDialog::print()
{
    using enum ListColumn::Content;
    printList(*grid_, services_,
              {.filePath = file_.path(),
               .title = "רשימת חריגים ביבוא",
               .columns = {{Date, 7},
                           {In, 8, Income},
                           {Out, 8, Expense},
                           {Confirm, 10},
                           {UniqueId, 10},
                           {Detail, 31},
                           {FileName, 25}},
               .useCellColors = true,
               .width = ListPrint::Width::LongSide});
}

} // namespace

void showIgnoreAlways(QWidget* parent, Services services, DataFile& file)
{
    std::vector<IgnoredRow> rows = readIgnoredRows(file);
    if (rows.empty())
        return services.prompts.inform("אין רשומות בטבלת החריגים");
    IgnoreAlwaysDialog(parent, services, file, std::move(rows)).run();
}

} // namespace pekova
