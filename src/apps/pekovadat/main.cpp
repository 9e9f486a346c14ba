#include "excelexport/ui/ExportProgram.h"
#include "widgets/Application.h"
#include "widgets/WindowPrompts.h"

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace pekova;
    const Application application(argc, argv);
    WindowPrompts prompts;
    const ProcessClock clock;
    Settings settings;
    const ExportProgramEnd end = runExportProgram(Application::arguments().sliced(1), {prompts, clock, settings});
    std::fputs(end.output().toUtf8().constData(), stdout);
    return end.exitCode();
}
