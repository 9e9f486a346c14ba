#pragma once

#include "entry/TargetFile.h"
#include "platform/Loader.h"
#include "reports/DateRange.h"
#include "reports/ReportId.h"
#include "reports/groups/OpenGroup.h"

class QWidget;

namespace pekova {

class MergedFile;

/// The commands that take the lines of a group elsewhere, from the group's merged file, which each brings up to date
/// first; failures are thrown.
class GroupCommands : public QObject {
    Q_OBJECT

public:
    /// `pekova` is the program that opens the merged lines as a ledger.
    GroupCommands(QWidget* window, Services services, OwnFile own,
                  ChildProgram pekova = ChildProgram::ours(u"Pekova"_s));

    /// Shows the report until it is closed. True when a file was changed in it.
    bool showReport(ReportId report, MergedFile& group, DateRange range, const QString& groupName);
    void printDailyDetail(MergedFile& group, DateRange range);
    /// Asks whether the merged lines should become a file of their own, or only be shown.
    void openAsPekova(MergedFile& group);
    void openReadOnlyLedger(MergedFile& group);

    /// After each report, the first use of the merged lines tells how the files' kinds and types differ; later uses,
    /// and every use after a drill-down from the page that did not tell it, are silent until the next report.
    void reportShown() { mayTellLists_ = true; }
    void linesOpenedWithoutTellingLists() { mayTellLists_ = false; }

signals:
    /// The user closed a read-only ledger by asking for this report.
    void reportRequested(pekova::ReportId report);

private:
    void saveAndOpen(MergedFile& group);
    void startLedger(const QString& role, const QString& path);
    void tellLists(const MergedFile& group);

    QWidget* window_;
    Services services_;
    OwnFile own_;
    ChildProgram pekova_;
    Loader loader_;
    bool mayTellLists_ = true;
};

} // namespace pekova
