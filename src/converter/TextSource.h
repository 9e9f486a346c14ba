#pragma once

#include "converter/Job.h"

#include <QDate>

#include <functional>
#include <vector>

namespace pekova {

/// Told how much of a file is done, from 0 to 100, whenever that changes.
using PercentDone = std::function<void(int)>;

/// The cleaned fields of a text source, less the columns that the job skips. A row may be shorter than the width.
struct TextTable {
    std::vector<QStringList> rows;
    int width = 0;
    /// Numbers and dates are to stay text in the workbook.
    bool isAllText = false;
};

/// Reads the source of a job in one of the text formats. An empty delimited file gives no rows; what cannot be read
/// throws Failure.
TextTable readTextSource(const Job& job, QDate today, const PercentDone& percentDone);

} // namespace pekova
