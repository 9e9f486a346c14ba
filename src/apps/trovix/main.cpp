#include "converter/ConversionRun.h"
#include "converter/ui/ConverterWindow.h"
#include "widgets/Application.h"
#include "widgets/Departure.h"
#include "widgets/WindowPrompts.h"

int main(int argc, char** argv)
{
    using namespace pekova;

    const Application application(argc, argv);
    WindowPrompts prompts(u"Trovix"_s);
    const Departure departure(prompts);
    const ProcessClock clock;
    Settings settings;
    ConverterWindow window({prompts, clock, settings});

    // Taken whole: a job number with a blank before it names no job.
    const QString runList = Application::arguments().sliced(1).join(u' ');
    // An unattended run that stops on a failure has not converted its jobs.
    std::optional<int> exitCode = runList.trimmed().isEmpty() ? EXIT_SUCCESS : notAllConvertedExitCode;
    guarded(prompts, [&] { exitCode = window.start(runList); });
    return exitCode ? *exitCode : Application::exec();
}
