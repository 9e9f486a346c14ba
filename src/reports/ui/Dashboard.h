#pragma once

#include "core/Services.h"
#include "reports/period/PeriodReport.h"
#include "reports/ui/TreasurerLinks.h"
#include "widgets/PageView.h"

namespace pekova {

/// The kinds of the ten months after the reset line, as a page inside the main window.
class Dashboard : public PageView {
    Q_OBJECT

public:
    /// `pekova` is this program, to which the period headings of a group's lines lead for the treasurer report.
    Dashboard(Services services, ReportFile source, ChildProgram pekova = ChildProgram::ours(u"Pekova"_s));

    /// Reads the file again. It speaks to the user itself and does not throw.
    void refresh();

signals:
    /// A line was added from a zero, or the lines behind a sum were shown: the ledger is to be read again.
    void rereadWanted();

private:
    void sumClicked(const QString& id);

    Services services_;
    const ReportFile source_;
    std::unique_ptr<PeriodReport> report_;
    ReportTable table_;
    TreasurerLinks treasurers_;
};

} // namespace pekova
