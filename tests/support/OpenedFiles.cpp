#include "support/OpenedFiles.h"

#include <QDesktopServices>

namespace pekova::test {

OpenedFiles::OpenedFiles()
{
    QDesktopServices::setUrlHandler("file", this, "open");
}

OpenedFiles::~OpenedFiles()
{
    QDesktopServices::unsetUrlHandler("file");
}

} // namespace pekova::test
