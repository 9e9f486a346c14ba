#pragma once

#include "converter/JobFile.h"
#include "converter/RunDisplay.h"
#include "core/Services.h"

namespace pekova {

/// Starts the first word with the others as its arguments, and waits for its end. Throws Failure when it cannot start,
/// is stopped before its end, or ends with an error code.
void runCommand(const QStringList& words);

/// How an unattended run ends that did not convert every job it was given, or could not run a command line: the
/// workbooks in the target folder may then be those of an earlier run, and the import must not read them.
constexpr int notAllConvertedExitCode = 2;

/// What a run did.
struct RunOutcome {
    int converted = 0;
    /// False when a command line or a job failed, or a job's source was missing. An empty source is no failure: its
    /// placeholder replaces the old output.
    bool isComplete = true;

    bool operator==(const RunOutcome&) const = default;
};

/// One run over jobs: the user's command lines, each job's report command and conversion, and the count at the end.
/// A job that fails is reported, and the others still run.
class ConversionRun {
public:
    /// The run list is "a" or job numbers between commas; it is empty when the user started the run by hand.
    ConversionRun(Services services, RunDisplay& display, QString runList);

    RunOutcome run(const JobList& list);

private:
    bool isUnattended() const { return !runList_.isEmpty(); }
    bool isSelected(const Job& job) const;
    void runOutside(const QStringList& words);
    void runReportCommand(const QString& key);
    bool convert(const Job& job, const QString& targetFolder);
    bool mayOverwriteSource();
    void attempt(const QString& heading, const std::function<void()>& step);
    void reportCount(int count);

    Services services_;
    RunDisplay& display_;
    QString runList_;
    bool isComplete_ = true;
};

} // namespace pekova
