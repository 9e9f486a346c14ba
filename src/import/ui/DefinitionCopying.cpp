#include "import/ui/DefinitionCopying.h"

#include "core/OpenFile.h"
#include "core/Prompts.h"
#include "core/Settings.h"
#include "import/DefinitionStore.h"
#include "import/ui/TickTable.h"
#include "widgets/Choosers.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"

#include <QBoxLayout>
#include <QLabel>

namespace pekova {
namespace {

std::optional<std::vector<int>> chooseAmong(QWidget* parent, const std::vector<ImportDefinition>& definitions)
{
    Dialog dialog(parent, "frmSelectImportCatalogs", "בחירת כרטסות ליבוא");
    auto* list = makeTickTable("msfg", {"", "שם קובץ", "תיאור", "חשבון"}, 2);
    for (const ImportDefinition& each : definitions)
        addTickRow(*list, {false}, {each.fileName, each.fileDesc, each.account});
    setLaidOutWidths(*list, {{0, 400}, {1, 1950}, {2, 1500}, {3, 1300}});
    // As wide as its columns, with room for the scroll bar.
    int width = pixelsOfTwips(250);
    for (int column = 0; column < list->columnCount(); ++column)
        width += list->columnWidth(column);
    list->setFixedWidth(width);
    dialog.body()->addWidget(makeLabel("בחר כרטסות ליבוא :", "heading"));
    dialog.body()->addWidget(list);
    dialog.addOk("אישור", "cmdOk");
    dialog.addCancel();
    dialog.resize(0, 400);
    if (!dialog.run())
        return {};
    return tickedRows(*list);
}

} // namespace

std::optional<std::vector<int>> copyDefinitionsFromFile(QWidget* parent, Services services, DataFile& file,
                                                        int appTypeNum)
{
    const auto path = chooseFileToOpen(
        parent, {.title = "בחר קובץ ליבוא כרטסות", .start = services.settings.dataFolder(), .defaultSuffix = "qdlx"});
    auto other = path ? OpenFile::open(*path, services.prompts, {.mode = OpenFile::Mode::Read}) : nullptr;
    if (!other)
        return {};
    const std::vector<ImportDefinition> offered =
        getImportDefinitionList(other->file(), appTypeNum, StoredTexts::Whole);
    other.reset();
    if (offered.empty()) {
        services.prompts.warn("לא נמצאו כרטסות ליבוא בקובץ המבוקש");
        return {};
    }
    const auto chosen = chooseAmong(parent, offered);
    if (!chosen)
        return {};
    // Each copy stands by itself: those made before a failure stay.
    std::vector<int> copies;
    for (const int index : *chosen)
        copies.push_back(copyImportDefinition(file, offered[index], Copy::FromAnotherFile));
    return copies;
}

} // namespace pekova
