#include "classification/ui/SourceFile.h"

#include "widgets/Choosers.h"

namespace pekova {

std::unique_ptr<OpenFile> openSourceFile(QWidget* parent, Services services, const QString& question)
{
    const auto path = chooseFileToOpen(parent, {.start = services.settings.dataFolder(), .defaultSuffix = u"qdlx"_s});
    if (!path || !services.prompts.askYesNo(question))
        return nullptr;
    return OpenFile::open(*path, services.prompts, {.mode = OpenFile::Mode::Read});
}

} // namespace pekova
