#include "converter/ConversionRun.h"

#include "converter/Configuration.h"
#include "converter/Conversion.h"
#include "converter/ReportCommands.h"
#include "platform/ChildProgram.h"
#include "platform/Failure.h"
#include "platform/Folders.h"

#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

namespace pekova {
namespace {

const QString runTitle = u"המרה"_s;

} // namespace

void runCommand(const QStringList& words)
{
    const QString& program = words.value(0);
    const ChildProgram::Result end = ChildProgram{program, words.mid(1)}.runAndWait();
    // What a program that failed leaves behind, such as yesterday's export, must not pass for its work.
    if (const auto failure = end.failure(u"התוכנית"_s, u":\n"_s + shownPath(program)))
        throw Failure(*failure);
}

ConversionRun::ConversionRun(Services services, RunDisplay& display, QString runList)
    : services_(services), display_(display), runList_(std::move(runList))
{}

RunOutcome ConversionRun::run(const JobList& list)
{
    isComplete_ = true;
    for (const QString& line : list.runCommandLines ? list.commandLines : QStringList())
        if (!line.trimmed().isEmpty())
            attempt(u"שורת הפקודה נכשלה :"_s, [&] { runOutside(QProcess::splitCommand(line)); });

    // The progress window stands from here to the count, also while a job's report command runs.
    display_.showProgress({}, 0);
    int count = 0;
    for (const Job& job : list.jobs)
        if (isSelected(job))
            attempt(u"הקובץ לא הומר :\n%1"_s.arg(shownPath(job.source)),
                    [&] { count += convert(job, list.targetFolder); });
    display_.hideProgress();
    reportCount(count);
    return {count, isComplete_};
}

bool ConversionRun::isSelected(const Job& job) const
{
    return !job.source.trimmed().isEmpty() &&
           (!isUnattended() || runList_ == u"a" || runList_.split(u',').contains(QString::number(job.id)));
}

void ConversionRun::runOutside(const QStringList& words)
{
    display_.showConnecting(true);
    const auto hide = qScopeGuard([this] { display_.showConnecting(false); });
    runCommand(words);
}

void ConversionRun::runReportCommand(const QString& key)
{
    const auto command = ReportCommands(services_.settings.pathOf(QString::fromLatin1(JobFile::fileName))).find(key);
    if (!command)
        throw Failure(u"הפקודה %1 אינה קיימת בהגדרות חשבשבת."_s.arg(key));
    runOutside(command->words());
}

bool ConversionRun::convert(const Job& job, const QString& targetFolder)
{
    // A command that failed throws, so that the export of an earlier day is not passed off as new.
    if (!job.command.isEmpty())
        runReportCommand(job.command);

    if (!QFileInfo(job.source).isFile()) {
        // Nothing is written, so the output of an earlier run would pass for this one's.
        isComplete_ = false;
        display_.notify({u"לא נמצא הקובץ :"_s, shownPath(job.source)});
        return false;
    }
    if (targetFolder.isEmpty())
        throw Failure(u"לא נבחרה תיקית יעד."_s);
    const QString target = job.targetPath(targetFolder);
    if (isSameFile(job.source, target) && !mayOverwriteSource())
        return false;
    return convertSourceFile(job, target, services_.clock.today(), display_);
}

bool ConversionRun::mayOverwriteSource()
{
    const Message question{u"המרת קובץ זה תדרוס את הקובץ הקיים"_s, Message::Icon::None, Message::Buttons::OkCancel,
                           Answer::Ok, runTitle};
    return isUnattended() || services_.prompts.show(question) == Answer::Ok;
}

void ConversionRun::attempt(const QString& heading, const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& error) {
        isComplete_ = false;
        const QString reason = QString::fromUtf8(error.what());
        if (isUnattended())
            display_.notify({heading, reason});
        else
            complain(services_.prompts, heading + u"\n\n"_s + reason);
    }
}

void ConversionRun::reportCount(int count)
{
    const QString text = count == 0   ? u"לא הומר אף קובץ"_s
                         : count == 1 ? u"קובץ אחד הומר בהצלחה"_s
                                      : u"%1 קבצים הומרו בהצלחה"_s.arg(count);
    if (isUnattended())
        display_.notify({text, {}, runTitle});
    else
        services_.prompts.show({.text = text, .title = runTitle});
}

} // namespace pekova
