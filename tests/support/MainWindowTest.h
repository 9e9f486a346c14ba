#pragma once

#include "ledger/CellText.h"
#include "ledger/ui/GridView.h"
#include "mainwindow/ui/LedgerProcess.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Ribbon.h"
#include "support/Grids.h"
#include "support/Pages.h"
#include "support/QtInput.h"
#include "support/TestLedger.h"
#include "support/Windows.h"

namespace pekova::test {

/// The main window on a real file, opened as its process opens it. Header only, because few tests link it.
class MainWindowTest : public ServicesTest {
protected:
    using Column = LedgerColumn;

    /// Four lines, of which the second is the reset line: balances 1,000, 800, 500 and 1,000.
    void addShop()
    {
        file.add("01/01/2024", 1000, "פתיחה");
        file.add(
            {.date = "10/01/2024", .amount = -200, .detail = "חשמל", .kind = "-1", .more = {{"zee", "ZZZZZZZZZZ"}}});
        file.add({.date = "05/02/2024", .amount = -300, .detail = "דלק", .kind = "-5"});
        file.add({.date = "20/02/2024", .amount = 500, .detail = "לקוח", .kind = "+1"});
    }

    /// `role` is the command line up to the file.
    void open(const QString& role = "0 2 normal") { open(role, file.path()); }
    void open(const QString& role, const QString& path)
    {
        process = std::make_unique<LedgerProcess>(services, processCommandLine(role + " @" + path));
        window = process->start();
        if (!window)
            throw std::runtime_error("The ledger did not open");
        window->showNormal();
        window->resize(1366, 768);
        showWindow(*window);
    }

    GridView& grid() const { return child<GridView>(*window, "msfgMain"); }
    void select(int row, Column column) const { clickCell(grid(), row, toInt(column)); }
    /// The column's cells, with "|" between them.
    QString texts(Column column) const
    {
        QStringList cells;
        for (int row = 0; row < window->session().rows().count(); ++row)
            cells.push_back(pekova::cellText(window->session(), {row, column}));
        return cells.join(u'|');
    }

    void pressRibbon(const QString& id) const { clickCommand(window->ribbon(), id); }
    void pressRibbon(const QString& tab, const QString& id) const
    {
        pressRibbon(tab);
        pressRibbon(id);
    }
    /// Chooses an option of a drop-down list in the ribbon, by its id.
    void chooseInRibbon(const QString& option) const
    {
        evaluate(window->ribbon(), u"(option => { option.parentElement.value = option.value; "
                                   u"option.parentElement.dispatchEvent(new Event('change', {bubbles: true})); })"
                                   u"(document.getElementById('%1'))"_s.arg(option));
        settle();
    }
    /// Whether the ribbon shows an element that the CSS selector finds, such as "#btnFind.disabled".
    bool ribbonShows(const QString& selector) const
    {
        settle();
        return !pageTexts(window->ribbon(), selector).isEmpty();
    }

    /// Opens the file tab's menu.
    PageView& fileMenu() const
    {
        pressRibbon("tab_file");
        return child<PageView>(*window, "wbFileManager");
    }

    QMenu& lineMenu(int row, Column column) const { return lineMenuOf(grid(), row, toInt(column)); }

    TestLedger file{"shop.qdlx"};
    std::unique_ptr<LedgerProcess> process;
    MainWindow* window = nullptr;
};

} // namespace pekova::test
