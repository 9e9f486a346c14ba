#pragma once

#include "platform/Loader.h"
#include "reports/DateRange.h"

namespace pekova {

/// Where the period headings of a group's report lead: to the treasurer report of that period, a program of its own on
/// the group's merged file, which answers when it closes.
class TreasurerLinks : public QObject {
    Q_OBJECT

public:
    /// `mayWrite` when the report was started by a ledger that holds its file for writing, so that the treasurer report
    /// may change the group's files too. `pekova` is this program.
    TreasurerLinks(QString mergedPath, bool mayWrite, ChildProgram pekova = ChildProgram::ours(u"Pekova"_s));

    /// Throws Failure.
    void open(DateRange period);

signals:
    /// A treasurer report closed, having changed a file or not.
    void answered(bool hasChanged);

private:
    QString path_;
    bool mayWrite_;
    ChildProgram pekova_;
    Loader loader_;
};

} // namespace pekova
