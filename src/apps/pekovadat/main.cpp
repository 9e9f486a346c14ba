#include "excelexport/ui/ExportProgram.h"
#include "widgets/Application.h"
#include "widgets/WindowPrompts.h"

int main(int argc, char** argv)
{
    using namespace pekova;
    const Application application(argc, argv);
    WindowPrompts prompts;
    const Clock clock;
    Settings settings;
    return runExportProgram(Application::arguments().sliced(1), {prompts, clock, settings}) ? EXIT_SUCCESS
                                                                                            : EXIT_FAILURE;
}
