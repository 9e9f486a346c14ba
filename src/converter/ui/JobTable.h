#pragma once

#include "converter/Job.h"

#include <QTableWidget>

#include <vector>

namespace pekova {

/// The grid of jobs. It owns the jobs while they are edited; one of them is current whenever there is any.
class JobTable : public QTableWidget {
    Q_OBJECT

public:
    JobTable();

    const std::vector<Job>& jobs() const { return jobs_; }
    int lastJobNumber() const { return lastJobNumber_; }
    std::optional<Job> currentJob() const;

    void setJobs(std::vector<Job> jobs, int lastJobNumber);
    /// Gives the job the next number, and makes it current.
    void add(Job job);
    void replace(int row, const Job& job);
    void removeCurrent();
    /// One row up (-1) or down (1).
    void moveCurrent(int step);
    void chooseRow(int row);
    /// The first row whose job is linked to the report command.
    std::optional<int> rowLinkedTo(const QString& commandKey) const;

signals:
    /// Another job is current, or none.
    void jobChosen();

private:
    void showRow(int row);
    void showAll(int currentRow);

    std::vector<Job> jobs_;
    int lastJobNumber_ = 1;
};

} // namespace pekova
