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
/// first; failures are thrown. The reports and ledgers that they open are programs of their own.
class GroupCommands : public QObject {
    Q_OBJECT

public:
    /// `pekova` is the program that opens the merged lines as a ledger or a report.
    GroupCommands(QWidget* window, Services services, OwnFile own,
                  ChildProgram pekova = ChildProgram::ours(u"Pekova"_s));

    /// Starts the report on a copy of the merged lines, which outlives this window, and goes on. It answers through
    /// `reportAnswered` when it closes, and `reportEnded` follows once it is gone.
    void startReport(ReportId report, MergedFile& group, DateRange range, const QString& groupName);
    /// The treasurer report that a window opened only for it hands the group to. Asked for from the opening window,
    /// it leads back there.
    void startTreasurerAlone(MergedFile& group, bool leadsToOpeningWindow);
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
    /// A report that was started has closed, having changed a file or not.
    void reportAnswered(bool hasChanged);
    void reportEnded();

private:
    void saveAndOpen(MergedFile& group);
    void startLedger(const QString& role, const QString& path);
    QString treasurerStatus() const;
    /// The fields come after the write status and the role word.
    void startPeriodReport(const QString& status, const QStringList& fields, const QString& path,
                           const QString& groupName = {});
    void tellLists(const MergedFile& group);

    QWidget* window_;
    Services services_;
    OwnFile own_;
    ChildProgram pekova_;
    Loader loader_;
    Loader reports_;
    bool mayTellLists_ = true;
};

} // namespace pekova
