#include "workbook/ui/SheetExport.h"

#include "platform/ChildProgram.h"
#include "platform/TextFile.h"
#include "widgets/ProgressRing.h"
#include "workbook/ArrayFile.h"
#include "workbook/XlsWriter.h"
#include "workbook/XlsxWriter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace pekova {
namespace {

struct Cancelled {};

ChildProgram exportProgram(const QStringList& arguments = {})
{
    return ChildProgram::ours(u"pekovaDat"_s, arguments);
}

/// Describing the job is the first half of the ring's percentage, and writing it the second.
bool runExport(QWidget* window, Services services, const std::function<ExportJob(const Progress&)>& describe)
{
    struct HandedOver {
        ExportKind kind;
        QString outputPath;
    };
    std::optional<HandedOver> handedOver;
    {
        ProgressRing ring(window, ProgressRing::Escape::Cancels);
        ring.setCaption(u"מבצע שמירה לקובץ, לביטול הקש ESC ..."_s);
        const auto halfFrom = [&ring](int start) {
            return [&ring, start](int percent) {
                ring.step(start + percent / 2);
                if (ring.cancelled())
                    throw Cancelled();
            };
        };
        ExportJob job = describe(halfFrom(0));
        if (!usePekovaLoaderForExcel(services.settings)) {
            const auto saved = saveAndShowWorkbook(std::move(job), services, halfFrom(50));
            if (saved && saved->mustTellWhere)
                tellWhereWorkbookIs(saved->path, services.prompts);
            return saved.has_value();
        }
        if (!mayExportTo(job.outputPath, services))
            return false;
        writeArrayFile(arrayFilePath(), job, halfFrom(50));
        handedOver = HandedOver{job.kind, job.outputPath};
    }
    return awaitExportProgram(exportProgram({verbOf(handedOver->kind)}), handedOver->outputPath, services.prompts);
}

} // namespace

bool usePekovaLoaderForExcel(const Settings& settings)
{
    return settings.flag("misc", "usePekovaLoaderForExcel", false);
}

bool mayExportTo(const QString& outputPath, Services services)
{
    if (!usePekovaLoaderForExcel(services.settings))
        return assureFileIsClosed(outputPath, services.prompts);
    const bool isInstalled = QFileInfo(exportProgram().path).isExecutable();
    if (!isInstalled)
        services.prompts.warn(u"לא נמצא חלון PEKOVALOADER.\nנא לפנות לתמיכה."_s);
    return isInstalled;
}

bool exportSheet(QWidget* window, Services services, ExportJob job)
{
    return exportSheet(window, services, [&job](const Progress&) { return std::move(job); });
}

bool exportSheet(QWidget* window, Services services, const std::function<ExportJob(const Progress&)>& describe)
{
    bool isDone = false;
    guarded(services.prompts, [&] {
        try {
            isDone = runExport(window, services, describe);
        } catch (const Cancelled&) {
            services.prompts.inform(u"פעולת השמירה לקובץ בוטלה"_s);
        }
    });
    return isDone;
}

bool awaitExportProgram(const ChildProgram& program, const QString& outputPath, Prompts& prompts)
{
    // Waiting keeps the next export from replacing the array file before it was read, and hears what became of it.
    const ChildProgram::Result end = program.runAndWait();
    const QString output = QString::fromUtf8(end.output).trimmed();
    if (end.succeeded())
        return true;
    if (end.exitCode == workbookNotShownExitCode) {
        tellWhereWorkbookIs(output, prompts);
        return true;
    }
    if (end.exitCode == exportGivenUpExitCode)
        return false;
    const QString file = QDir::toNativeSeparators(outputPath);
    if (!end.exitCode)
        prompts.reportError(u"תוכנית הייצוא לאקסל נעצרה לפני שסיימה, והקובץ לא נשמר:\n%1"_s.arg(file));
    else if (end.exitCode == exportFailedExitCode && !output.isEmpty())
        prompts.reportError(output);
    else
        prompts.reportError(
            u"תוכנית הייצוא לאקסל הסתיימה בשגיאה (קוד %1), והקובץ לא נשמר:\n%2"_s.arg(*end.exitCode).arg(file));
    return false;
}

bool desktopLacksSpreadsheet()
{
    QProcess query;
    query.start(u"xdg-mime"_s, {u"query"_s, u"default"_s, u"application/vnd.ms-excel"_s});
    return query.waitForFinished(2000) && query.exitCode() == 0 && query.readAllStandardOutput().trimmed().isEmpty();
}

std::optional<SavedWorkbook> saveAndShowWorkbook(ExportJob job, Services services, const Progress& progress)
{
    QString path = job.outputPath;
    const bool opens = job.kind != ExportKind::Mishkei;
    const Sheet sheet = buildSheet(std::move(job), services.clock.today());
    const bool isXls = fitsXls(sheet);
    if (!isXls)
        path += path.endsWith(u".xls") ? u"x"_s : u".xlsx"_s;
    if (!assureFileIsClosed(path, services.prompts))
        return {};
    replaceFile(path, isXls ? xlsFile(sheet, progress) : xlsxFile(sheet, progress));
    const bool isShown = opens && !desktopLacksSpreadsheet() && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return SavedWorkbook{path, opens && !isShown};
}

QString whereWorkbookIs(const QString& path)
{
    const QFileInfo workbook(path);
    // The folder on a line of its own, ending in a separator, reads whole even in a right-to-left message.
    return u"הקובץ \"%1\" נשמר בתיקייה:\n%2"_s.arg(workbook.fileName(),
                                                   QDir::toNativeSeparators(workbook.absolutePath() + u'/'));
}

void tellWhereWorkbookIs(const QString& path, Prompts& prompts)
{
    prompts.warn(u"במחשב זה לא מותקן EXCEL\n"_s + whereWorkbookIs(path));
}

} // namespace pekova
