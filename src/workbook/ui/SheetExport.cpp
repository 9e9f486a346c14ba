#include "workbook/ui/SheetExport.h"

#include "platform/ChildProgram.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "widgets/ProgressRing.h"
#include "workbook/ArrayFile.h"
#include "workbook/XlsWriter.h"
#include "workbook/XlsxWriter.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QUrl>

namespace pekova {
namespace {

struct Cancelled {};

/// Where a workbook goes: a folder that is emptied at logout or when the process ends gives way to the user's
/// documents.
QString lastingExportPath(const QString& path)
{
    return folders::isPassing(path) ? folders::documents() + u'/' + QFileInfo(path).fileName() : path;
}

void tellWhereWorkbookIs(const QString& path, Prompts& prompts)
{
    prompts.show({.text = u"במחשב זה לא מותקן EXCEL\n"_s + whereWorkbookIs(path),
                  .icon = Message::Icon::Warning,
                  .readsLeftToRight = true});
}

ChildProgram exportProgram(const QStringList& arguments = {})
{
    return ChildProgram::ours(u"pekovaDat"_s, arguments);
}

/// Describing the job is the first half of the ring's percentage, and writing it the second.
bool runExport(QWidget* window, Services services, const std::function<ExportJob(const Progress&)>& describe,
               const ProgressDisplay& display)
{
    struct HandedOver {
        ExportKind kind;
        QString outputPath;
    };
    std::optional<HandedOver> handedOver;
    {
        const QString caption = u"מבצע שמירה לקובץ, לביטול הקש ESC ..."_s;
        ProgressRing ring(window, ProgressRing::Escape::Cancels, ProgressRing::Turning::OnSteps,
                          display.show ? ProgressRing::Look::Elsewhere : ProgressRing::Look::Framed);
        if (display.show) {
            display.show(caption, 0);
            ring.showShareIn([&](int percent) { display.show(caption, percent); });
        } else {
            ring.setCaption(caption);
        }
        // However the export ends.
        const auto hidden = qScopeGuard([&display] {
            if (display.hide)
                display.hide();
        });
        const auto halfFrom = [&ring](int start) {
            return [&ring, start](int percent) {
                ring.step(start + percent / 2);
                if (ring.cancelled())
                    throw Cancelled();
            };
        };
        try {
            ExportJob job = describe(halfFrom(0));
            job.outputPath = lastingExportPath(job.outputPath);
            if (!usePekovaLoaderForExcel(services.settings)) {
                const auto saved = saveAndShowWorkbook(std::move(job), services, halfFrom(50));
                if (saved && saved->mustTellWhere)
                    tellWhereWorkbookIs(saved->path, services.prompts);
                return saved.has_value();
            }
            if (!mayExportTo(job.outputPath, services))
                return false;
            awaitExportPrograms();
            writeArrayFile(arrayFilePath(), job, halfFrom(50));
            handedOver = HandedOver{job.kind, job.outputPath};
        } catch (const Cancelled&) {
            // Said while the progress still shows; it goes once the message is read.
            services.prompts.inform(u"פעולת השמירה לקובץ בוטלה"_s);
            return false;
        }
    }
    // The window goes on while the program writes the workbook; its end is told when it comes.
    startExportProgram(exportProgram({verbOf(handedOver->kind)}), handedOver->outputPath, services.prompts);
    return true;
}

const QString exportProgramName = u"exportProgram"_s;

void tellExportEnd(const ChildProgram::Result& end, const QString& outputPath, Prompts& prompts)
{
    const QString output = QString::fromUtf8(end.output).trimmed();
    if (end.succeeded() || end.exitCode == exportGivenUpExitCode)
        return;
    if (end.exitCode == workbookNotShownExitCode)
        tellWhereWorkbookIs(output, prompts);
    else if (end.exitCode == exportFailedExitCode && !output.isEmpty())
        prompts.reportError(output);
    else
        prompts.reportError(*end.failure(u"תוכנית הייצוא לאקסל"_s,
                                         u", והקובץ לא נשמר:\n"_s + shownPath(QDir::toNativeSeparators(outputPath))));
}

} // namespace

bool usePekovaLoaderForExcel(const Settings& settings)
{
    return settings.flag("misc", "usePekovaLoaderForExcel", false);
}

bool mayExportTo(const QString& outputPath, Services services)
{
    if (!usePekovaLoaderForExcel(services.settings))
        return assureFileIsClosed(lastingExportPath(outputPath), services.prompts);
    const bool isInstalled = QFileInfo(exportProgram().path).isExecutable();
    if (!isInstalled)
        services.prompts.warn(u"לא נמצא חלון PEKOVALOADER.\nנא לפנות לתמיכה."_s);
    return isInstalled;
}

bool exportSheet(QWidget* window, Services services, ExportJob job)
{
    return exportSheet(window, services, [&job](const Progress&) { return std::move(job); });
}

bool exportSheet(QWidget* window, Services services, const std::function<ExportJob(const Progress&)>& describe,
                 const ProgressDisplay& display)
{
    bool isDone = false;
    guarded(services.prompts, [&] { isDone = runExport(window, services, describe, display); });
    return isDone;
}

void startExportProgram(const ChildProgram& program, const QString& outputPath, Prompts& prompts)
{
    QProcess* running = program.runThen(QCoreApplication::instance(), [outputPath, &prompts](const auto& end) {
        guarded(prompts, [&] { tellExportEnd(end, outputPath, prompts); });
    });
    running->setObjectName(exportProgramName);
}

void awaitExportPrograms()
{
    // Each is watched from now on, since one may go while another is waited for.
    QList<QPointer<QProcess>> running;
    for (QProcess* program :
         QCoreApplication::instance()->findChildren<QProcess*>(exportProgramName, Qt::FindDirectChildrenOnly))
        running << program;
    for (const QPointer<QProcess>& program : running) {
        if (!program || program->state() == QProcess::NotRunning)
            continue;
        QEventLoop waiting;
        QObject::connect(program, &QProcess::finished, &waiting, &QEventLoop::quit);
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

bool desktopLacksSpreadsheet()
{
    return SpreadsheetQuery().desktopLacksSpreadsheet();
}

SpreadsheetQuery::SpreadsheetQuery()
{
    query_.start(u"xdg-mime"_s, {u"query"_s, u"default"_s, u"application/vnd.ms-excel"_s});
}

SpreadsheetQuery::~SpreadsheetQuery()
{
    if (query_.state() != QProcess::NotRunning) {
        query_.kill();
        query_.waitForFinished();
    }
}

bool SpreadsheetQuery::desktopLacksSpreadsheet()
{
    return query_.waitForFinished(2000) && query_.exitCode() == 0 && query_.readAllStandardOutput().trimmed().isEmpty();
}

std::optional<SavedWorkbook> saveAndShowWorkbook(ExportJob job, Services services, const Progress& progress)
{
    QString path = job.outputPath;
    const bool opens = job.kind != ExportKind::Mishkei;
    // Starting a process takes a while in a large one, and is done while the workbook is written.
    std::optional<SpreadsheetQuery> spreadsheet;
    if (opens)
        spreadsheet.emplace();
    Sheet sheet = buildSheet(std::move(job), services.clock.today());
    const bool isXls = fitsXls(sheet);
    if (!isXls)
        path += path.endsWith(u".xls") ? u"x"_s : u".xlsx"_s;
    if (!assureFileIsClosed(path, services.prompts))
        return {};
    const QByteArray workbook = isXls ? xlsFile(sheet, progress) : xlsxFile(sheet, progress);
    const std::jthread dropping = dropBeside(std::move(sheet.rows));
    // A save that fails ends the export with its reason; the old workbook stays whole.
    replaceFile(path, workbook);
    const bool isShown =
        opens && !spreadsheet->desktopLacksSpreadsheet() && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return SavedWorkbook{path, opens && !isShown};
}

QString whereWorkbookIs(const QString& path)
{
    const QFileInfo workbook(path);
    return u"הקובץ \"%1\" נשמר בתיקייה:\n%2"_s.arg(workbook.fileName(),
                                                   shownPath(QDir::toNativeSeparators(workbook.absolutePath())));
}

} // namespace pekova
