#include "mainwindow/ui/SyncFromFile.h"

#include "banksync/BankWorkbook.h"
#include "core/OpenFile.h"
#include "import/DefinitionStore.h"
#include "import/ui/ColumnMapping.h"
#include "mainwindow/ui/BankSync.h"
#include "mainwindow/ui/LedgerProcess.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/SecondProcess.h"
#include "platform/Mailbox.h"

namespace pekova {

namespace {

std::optional<ImportDefinition> askMapping(QWidget* parent, Services services, DataFile& file)
{
    // A layout that is left from before the account was cleared belongs to another bank, and the file starts from
    // no account at all.
    if (BankAccount::load(file).iBank == BankAccount::noBank) {
        Savepoint change(file);
        file.exec(u"DELETE FROM MappingFiles"_s);
        BankAccount().save(file);
        change.commit();
    }
    return mapBankColumns(parent, services, file);
}

void reconcileWith(MainWindow& window, const std::optional<ImportDefinition>& mapping)
{
    if (auto rows = mapping ? readBankWorkbook(*mapping, window.services().prompts) : std::nullopt)
        window.state<BankSync>().startFromWorkbook(std::move(*rows), mapping->fileName);
}

} // namespace

void syncFromFile(MainWindow& window)
{
    DataFile& file = window.session().file();
    if (auto& second = window.state<SecondProcess>(); second.isWanted())
        second.run(SecondProcess::Work::SyncFromFile, u"btnSyncFromFile"_s,
                   [&] { reconcileWith(window, loadMappingDefinition(file)); });
    else
        reconcileWith(window, askMapping(&window, window.services(), file));
}

void runSyncFromFileProcess(Services services, const CommandLine& command)
{
    bool isReady = false;
    guarded(services.prompts, [&] {
        const auto opened = openFileOf(command, services.prompts, false);
        const auto mapping = opened ? askMapping(nullptr, services, opened->file()) : std::nullopt;
        isReady = mapping && readBankWorkbook(*mapping, services.prompts);
    });
    Mailbox::send(command.callerHandle, isReady ? u"pekovaSyncfromfile OK"_s : u"pekovaSyncfromfile OK_NO_BANKSYNC"_s);
}

} // namespace pekova
