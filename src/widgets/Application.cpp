#include "widgets/Application.h"

namespace pekova {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setLayoutDirection(Qt::RightToLeft);
}

} // namespace pekova
