#include "converter/ui/JobTable.h"

#include "converter/ui/Controls.h"

#include <QHeaderView>

namespace pekova {
namespace {

constexpr int sourceColumn = 1;
constexpr int formulaColumn = 11;
constexpr int formulaWidth = 90;
/// The least that the file's name keeps of a narrow window: the grid scrolls rather than cut it to nothing.
constexpr int leastSourceWidth = 220;

QString skipText(int skip)
{
    if (skip == 0)
        return u"0"_s;
    return skip > 0 ? u"%1 ראשונים"_s.arg(skip) : u"%1 אחרונים"_s.arg(-skip);
}

QStringList cellsOf(const Job& job)
{
    const auto number = [](int value) { return QString::number(value); };
    return {job.idText(),
            job.source,
            job.format,
            number(job.detailsColumn),
            number(job.dateColumn),
            number(job.amountColumn),
            number(job.reverseHebrew),
            job.typedSkip.isEmpty() ? skipText(job.skip) : job.typedSkip,
            number(job.titleRow),
            job.optionText(job.targetName),
            job.optionText(job.command),
            job.optionText(formulaCellText(job.computed)),
            job.linkedTablesText()};
}

/// Draws paths and formulas left to right, and cuts a long path at its start, where it says least.
class JobDelegate : public HighlightDelegate {
public:
    using HighlightDelegate::HighlightDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        HighlightDelegate::initStyleOption(option, index);
        if (index.column() == sourceColumn || index.column() == formulaColumn) {
            option->direction = Qt::LeftToRight;
            option->textElideMode = index.column() == sourceColumn ? Qt::ElideLeft : Qt::ElideRight;
        }
    }
};

} // namespace

JobTable::JobTable()
{
    setObjectName(u"msfg"_s);
    const QStringList headings{u"ID"_s,           u"שם הקובץ"_s,   u"פורמט"_s,    u"ט.פרטים"_s,    u"ט.תאריך"_s,
                               u"ט.סכום"_s,       u"הפוך עברית"_s, u"ט.לדילוג"_s, u"שורת כותרת"_s, u"שם קובץ יעד"_s,
                               u"מ.שורת פקודה"_s, u"נוסחא"_s,      u"ט.מקושרות"_s};
    setColumnCount(int(headings.size()));
    setHorizontalHeaderLabels(headings);
    showAsRowList(*this);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(sourceColumn, QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(formulaColumn, QHeaderView::Interactive);
    setColumnWidth(formulaColumn, formulaWidth);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column != sourceColumn)
            fitSourceColumn();
    });
    setItemDelegate(new JobDelegate(this));
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &JobTable::jobChosen);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { clickRow(index.row()); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &JobTable::backToHighlight);
    // Before any job list is read, and when none can be, the grid holds its one empty row.
    showAll(0);
}

void JobTable::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    fitSourceColumn();
}

int JobTable::sizeHintForColumn(int column) const
{
    // In twips, fifteen to a pixel; the file name's width is its own (fitSourceColumn), and the formula's too.
    static constexpr std::array laidOut{300, 0, 900, 900, 900, 850, 1000, 1160, 1000, 1500, 1200, 600, 200};
    const int twips = column < std::ssize(laidOut) ? laidOut[size_t(column)] : 0;
    return std::max(QTableWidget::sizeHintForColumn(column), (twips + 7) / 15);
}

void JobTable::fitSourceColumn()
{
    int others = 0;
    for (int column = 0; column < columnCount(); ++column)
        if (column != sourceColumn)
            others += columnWidth(column);
    setColumnWidth(sourceColumn, std::max(leastSourceWidth, viewport()->width() - others));
}

std::optional<Job> JobTable::currentJob() const
{
    const int row = currentRow();
    return row >= 0 && row < std::ssize(jobs_) ? std::optional(jobs_[row]) : std::nullopt;
}

std::optional<int> JobTable::highlightedRow() const
{
    return highlighted_ >= 0 && highlighted_ < rowCount() ? std::optional(highlighted_) : std::nullopt;
}

void JobTable::setJobs(std::vector<Job> jobs, int lastJobNumber)
{
    jobs_ = std::move(jobs);
    lastJobNumber_ = lastJobNumber;
    highlighted_ = jobs_.empty() ? -1 : 0;
    showAll(0);
}

void JobTable::add(Job job)
{
    job.id = ++lastJobNumber_;
    jobs_.push_back(std::move(job));
    showAll(int(jobs_.size()) - 1);
}

void JobTable::replace(int row, const Job& job)
{
    jobs_.at(row) = job;
    showRow(row);
}

void JobTable::removeCurrent()
{
    // An empty cell, such as an unset option of a bare job, is no place to remove a job from.
    if (!currentJob() || !currentItem() || currentItem()->text().isEmpty())
        return;
    jobs_.erase(jobs_.begin() + currentRow());
    showAll(currentRow());
}

void JobTable::moveCurrent(int step)
{
    const int target = currentRow() + step;
    if (!currentJob() || currentJob()->format.isEmpty() || highlighted_ < 0 || target < 0 || target >= rowCount())
        return;
    std::swap(jobs_[currentRow()], jobs_[target]);
    highlighted_ = target;
    showAll(target);
}

void JobTable::chooseRow(int row)
{
    setCurrentCell(row, sourceColumn);
    emit jobChosen();
}

void JobTable::pickRow(int row)
{
    chooseRow(row);
    clickRow(row);
}

std::optional<int> JobTable::rowLinkedTo(const QString& commandKey) const
{
    const auto job = std::ranges::find(jobs_, commandKey, &Job::command);
    return job == jobs_.end() ? std::nullopt : std::optional(int(job - jobs_.begin()));
}

void JobTable::showRow(int row)
{
    const QStringList cells = cellsOf(jobs_[row]);
    for (int column = 0; column < cells.size(); ++column) {
        auto* cell = new QTableWidgetItem(cells[column]);
        if (column == sourceColumn || column == formulaColumn)
            cell->setToolTip(cells[column].toHtmlEscaped());
        if (column != sourceColumn)
            cell->setTextAlignment(Qt::AlignCenter);
        if (row == highlighted_)
            cell->setBackground(highlightColour);
        setItem(row, column, cell);
    }
}

void JobTable::showAll(int currentRow)
{
    // Without jobs the grid keeps one row, empty, where the first job goes.
    setRowCount(std::max(int(jobs_.size()), 1));
    for (int row = 0; row < std::ssize(jobs_); ++row)
        showRow(row);
    for (int column = 0; jobs_.empty() && column < columnCount(); ++column)
        setItem(0, column, new QTableWidgetItem);
    chooseRow(std::min(currentRow, rowCount() - 1));
}

void JobTable::highlight(int row)
{
    highlighted_ = row;
    paintHighlight();
}

void JobTable::clickRow(int row)
{
    if (row >= std::ssize(jobs_) || jobs_[row].format.isEmpty())
        backToHighlight();
    else
        highlight(row);
}

void JobTable::backToHighlight()
{
    if (const auto row = highlightedRow())
        chooseRow(*row);
}

void JobTable::paintHighlight()
{
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            item(row, column)->setBackground(row == highlighted_ ? QBrush(highlightColour) : QBrush());
}

} // namespace pekova
