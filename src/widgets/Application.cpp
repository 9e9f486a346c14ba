#include "widgets/Application.h"

#include "widgets/Icons.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace pekova {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    auto* hebrew = new QTranslator(this);
    if (hebrew->load(u"qtbase_he"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(hebrew);
    setLayoutDirection(Qt::RightToLeft);
    theme::apply();
    setWindowIcon(applicationIcon());
}

} // namespace pekova
