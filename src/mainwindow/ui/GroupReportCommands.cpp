#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Subjects.h"
#include "reports/ui/BankReportWindow.h"

namespace pekova {

void connectGroupReportCommands(MainWindow& window)
{
    using Purpose = BankReportWindow::Purpose;
    const auto add = [&](const QString& id, Purpose purpose) {
        addReportCommand(window, id, [&window, purpose] {
            BankReportWindow::open(
                &window, window.services(), purpose,
                {&window.session().file(), window.filePath(), [&window] { window.session().refresh(); }});
        });
    };
    add(u"chkBankReport"_s, Purpose::Balances);
    add(u"chkGizbaryReport"_s, Purpose::Treasurer);
}

} // namespace pekova
