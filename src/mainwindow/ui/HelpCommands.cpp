#include "files/ServerAnswers.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Subjects.h"
#include "widgets/AboutDialog.h"
#include "widgets/HelpPages.h"

namespace pekova {

void connectHelpCommands(MainWindow& window)
{
    const std::map<QString, HelpPage> pages{{"mnuGeneralHelp", HelpPage::Manual},
                                            {"mnuBankSyncHelp", HelpPage::BankSync},
                                            {"mnuHandlingCommonMalfunctions", HelpPage::CommonProblems},
                                            {"mnuRemoteSupport", HelpPage::RemoteSupport},
                                            {"mnuSupportRequestForm", HelpPage::SupportForm},
                                            {"mnuForum", HelpPage::Forum},
                                            {"mnuCustomerPage", HelpPage::Customers},
                                            {"uctlHelp", HelpPage::SupportRequest}};
    for (const auto& entry : pages) {
        const auto open = [&, page = entry.second] { openHelpPage(window.services(), page); };
        window.commands().add(entry.first, {.action = open, .runsBesideTyping = true, .keepsFocus = true});
    }
    window.commands().add("mnuAbout",
                          {.action = [&] { showAbout(&window, programVersion()); }, .runsBesideTyping = true});
}

} // namespace pekova
