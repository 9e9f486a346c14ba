#include "core/JetConversion.h"
#include "widgets/Application.h"

int main(int argc, char** argv)
{
    if (const auto exitCode = pekova::serveJetConversion(argc, argv))
        return *exitCode;

    const pekova::Application application(argc, argv);
    return 0;
}
