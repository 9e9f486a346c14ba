#include "widgets/Application.h"

#include "widgets/AutomationChannel.h"
#include "widgets/Icons.h"
#include "widgets/ScreenFit.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <malloc.h>

namespace pekova {

namespace {

/// Every refresh replaces the lines of a ledger. Memory that went back to the system in between would have to be
/// mapped anew page by page, which takes a third of the refresh of a large one.
void keepFreedMemory()
{
#ifdef __GLIBC__
    constexpr int keptBytes = 128 << 20;
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, keptBytes);
#endif
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    keepFreedMemory();
    auto* hebrew = new QTranslator(this);
    if (hebrew->load(u"qtbase_he"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(hebrew);
    setLayoutDirection(Qt::RightToLeft);
    theme::apply();
    setWindowIcon(applicationIcon());
    startAutomationChannel();
    fitWindowsToTheirScreens(*this);
}

} // namespace pekova
