#include "excelexport/ui/ExportProgram.h"

#include "excelexport/RateImport.h"
#include "widgets/ProgressRing.h"
#include "workbook/ArrayFile.h"
#include "workbook/ui/SheetExport.h"

namespace pekova {
namespace {

bool readRates(const QStringList& arguments, Prompts& prompts)
{
    if (arguments.size() < 3) {
        prompts.reportError(u"לקריאת שערי המטבע יש לציין את תיקיית הנתונים ואת החלון הממתין לתשובה."_s);
        return false;
    }
    return importExchangeRateSheet(arguments[1], arguments[2], prompts);
}

ExportProgramEnd exportWorkbook(ExportKind kind, Services services, ProgressRing& ring)
{
    ExportProgramEnd end{.succeeded = false};
    // Questions are asked here, but a failure goes back to the waiting program, whose window the user is looking at.
    const std::optional<QString> failure = failureOf([&] {
        // The ring tells the share of the cells that are written; reading them only turns it.
        ExportJob job = readArrayFile(arrayFilePath(), kind, [&](int) { ring.step(); });
        const auto saved = saveAndShowWorkbook(std::move(job), services, [&](int percent) { ring.step(percent); });
        end.succeeded = saved.has_value();
        if (saved && saved->mustTellWhere)
            end.unshownWorkbook = saved->path;
    });
    end.failure = failure.value_or(QString());
    return end;
}

} // namespace

int ExportProgramEnd::exitCode() const
{
    if (!failure.isEmpty())
        return exportFailedExitCode;
    if (!succeeded)
        return exportGivenUpExitCode;
    return unshownWorkbook.isEmpty() ? EXIT_SUCCESS : workbookNotShownExitCode;
}

ExportProgramEnd runExportProgram(const QStringList& arguments, Services services)
{
    const QString verb = arguments.value(0);
    if (verb.isEmpty())
        return {};
    // The ring is all that the user sees of this program, from its start to its end.
    ProgressRing ring(nullptr, ProgressRing::Escape::Ignored, ProgressRing::Turning::OnSteps, ProgressRing::Look::Bare);
    if (verb == u"CurrencyReadExcel")
        return {readRates(arguments, services.prompts)};
    const auto kind = exportKindOf(verb);
    return kind ? exportWorkbook(*kind, services, ring) : ExportProgramEnd{};
}

} // namespace pekova
