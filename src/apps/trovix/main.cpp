#include "converter/ui/ConverterWindow.h"
#include "widgets/Application.h"
#include "widgets/WindowPrompts.h"

int main(int argc, char** argv)
{
    using namespace pekova;

    const Application application(argc, argv);
    WindowPrompts prompts(u"Trovix"_s);
    const ProcessClock clock;
    Settings settings;
    ConverterWindow window({prompts, clock, settings});

    bool isShown = false;
    const QString runList = Application::arguments().sliced(1).join(u' ').trimmed();
    guarded(prompts, [&] { isShown = window.start(runList); });
    return isShown ? Application::exec() : 0;
}
