#pragma once

#include "converter/Job.h"

#include <QTableWidget>

#include <vector>

namespace pekova {

/// The grid of jobs. It owns the jobs while they are edited; one of them is current whenever there is any.
/// The current row is the one that the side controls show and edit, and follows the keyboard. The highlighted row is
/// painted yellow and moves only with a click or a move button, so the user can look at other rows and keep his place.
class JobTable : public QTableWidget {
    Q_OBJECT

public:
    JobTable();

    const std::vector<Job>& jobs() const { return jobs_; }
    int lastJobNumber() const { return lastJobNumber_; }
    std::optional<Job> currentJob() const;

    void setJobs(std::vector<Job> jobs, int lastJobNumber);
    /// Gives the job the next number, and makes it current; the highlight stays where it was.
    void add(Job job);
    void replace(int row, const Job& job);
    void removeCurrent();
    /// One row up (-1) or down (1), carrying the highlight. Nothing moves before a row has been highlighted, nor a job
    /// without a format.
    void moveCurrent(int step);
    void chooseRow(int row);
    /// As a click on the row: it becomes current and yellow, unless it holds no job with a format, which brings the
    /// yellow row back as the current one.
    void pickRow(int row);
    /// The first row whose job is linked to the report command.
    std::optional<int> rowLinkedTo(const QString& commandKey) const;

signals:
    /// Another job is current, or none.
    void jobChosen();

protected:
    void resizeEvent(QResizeEvent* event) override;
    /// A column that fits its contents keeps at least its laid-out width.
    int sizeHintForColumn(int column) const override;

private:
    /// The file's name takes what the other columns leave, but no less than it needs to be read.
    void fitSourceColumn();
    /// The yellow row, if any: the first row after loading, then the last one clicked or moved.
    std::optional<int> highlightedRow() const;
    void showRow(int row);
    void showAll(int currentRow);
    void highlight(int row);
    /// What a click on the row does once it is current.
    void clickRow(int row);
    /// Where a click chose no job: on the headings, or on a row without a format.
    void backToHighlight();
    void paintHighlight();

    std::vector<Job> jobs_;
    int lastJobNumber_ = 1;
    /// A row number, which stays when rows are removed even if no job is left there; -1 before any.
    int highlighted_ = -1;
};

} // namespace pekova
