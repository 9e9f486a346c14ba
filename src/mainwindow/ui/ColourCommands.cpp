#include "ledger/ui/LedgerPane.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Subjects.h"

namespace pekova {
namespace {

/// The lower half always asks for a colour; the upper one applies the last colour again.
void addColourButton(MainWindow& window, const QString& id, OwnColour which, const Condition& hasLine)
{
    CommandTable& commands = window.commands();
    const auto choose = [&, id, which] {
        if (const auto colour = window.pane().chooseOwnColour(which))
            commands.setColour(id, colour->name());
    };
    const auto repeat = [&, id, which, choose] {
        const QString last = commands.colour(id);
        last.isEmpty() ? choose() : setOwnColour(window.session(), which, QColor(last));
    };
    commands.add(id + "_top", {.action = repeat, .isEnabled = hasLine, .writes = true, .runsBesideTyping = true});
    commands.add(id + "_bottom", {.action = choose, .isEnabled = hasLine, .writes = true, .runsBesideTyping = true});
}

} // namespace

/// A line being typed takes its own colours as the others do, but keeps them in memory until it is stored with them.
void connectColourCommands(MainWindow& window)
{
    CommandTable& commands = window.commands();
    const Condition hasLine = [&] { return window.session().currentLine() != nullptr; };
    addColourButton(window, "btnForeColor", OwnColour::Text, hasLine);
    addColourButton(window, "btnBackColor", OwnColour::Background, hasLine);
    commands.add("btnClearColors", {.action = [&] { clearOwnColours(window.session()); },
                                    .isEnabled = hasLine,
                                    .writes = true,
                                    .runsBesideTyping = true});
    commands.add("btnColoringRules", {.action = [&] { window.pane().editColoringRules(); }, .writes = true});
}

} // namespace pekova
