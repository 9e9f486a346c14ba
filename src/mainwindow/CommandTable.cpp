#include "mainwindow/CommandTable.h"

#include "core/Prompts.h"
#include "ledger/LedgerSession.h"
#include "platform/Trace.h"

#include <QTimer>

namespace pekova {

CommandTable::CommandTable(LedgerSession& session) : session_(session)
{
    for (const auto signal : {&LedgerSession::rearranged, &LedgerSession::cellsChanged, &LedgerSession::columnsChanged,
                              &LedgerSession::cursorMoved})
        connect(&session, signal, this, &CommandTable::refresh);
    connect(&session, &LedgerSession::pendingLineChanged, this, &CommandTable::refresh);
}

void CommandTable::add(const QString& id, Command command)
{
    commands_[id] = std::move(command);
    refresh();
}

void CommandTable::alias(const QString& id, const QString& command)
{
    aliases_[id] = command;
}

void CommandTable::disableWhile(const QStringList& ids, const Condition& condition)
{
    for (const QString& id : ids)
        disabling_.emplace(id, condition);
    refresh();
}

void CommandTable::hideWhile(const QStringList& ids, const Condition& condition)
{
    for (const QString& id : ids)
        hiding_.emplace(id, condition);
    refresh();
}

void CommandTable::setCaption(const QString& id, const QString& caption)
{
    if (caption.isEmpty())
        captions_.remove(id);
    else
        captions_[id] = caption;
    refresh();
}

void CommandTable::setColour(const QString& id, const QString& colour)
{
    colours_[id] = colour;
    refresh();
}

const Command* CommandTable::find(const QString& id) const
{
    const auto found = commands_.find(aliases_.value(id, id));
    return found == commands_.end() ? nullptr : &found->second;
}

bool CommandTable::holds(const Rules& rules, const QString& id) const
{
    const auto [first, last] = rules.equal_range(id);
    return std::any_of(first, last, [](const auto& rule) { return rule.second(); }) ||
           (aliases_.contains(id) && holds(rules, aliases_[id]));
}

bool CommandTable::isAllowed(const QString& id) const
{
    return !holds(disabling_, id);
}

CommandState CommandTable::state(const QString& id) const
{
    // While a new line is being typed, no command runs but those that only show something, and those that store the
    // line first once it has its amount and date.
    return stateOf(id, !session_.pendingRow());
}

CommandState CommandTable::stateBesideNewLine(const QString& id) const
{
    const Command* command = find(id);
    return command && command->waitsForAmountAndDate ? state(id) : stateOf(id, true);
}

bool CommandTable::waitsForNewLine(const QString& id) const
{
    const CommandState once = stateOf(id, true);
    return session_.pendingRow() && once.isEnabled && once.isVisible;
}

CommandState CommandTable::stateOf(const QString& id, bool isNewLineDone) const
{
    const bool isHidden = holds(hiding_, id);
    const Command* command = find(id);
    if (!command)
        return {.isVisible = !isHidden};
    const auto pending = session_.pendingRow();
    const bool hasAmountAndDate =
        pending && session_.hasSetAnyAmountSinceLineStarted() && session_.rows().lineAt(*pending)->date;
    const bool suitsSession =
        (!command->writes || session_.isWritable()) &&
        (isNewLineDone || command->runsBesideTyping || (command->waitsForAmountAndDate && hasAmountAndDate));
    return {.isEnabled = suitsSession && isAllowed(id) && (!command->isEnabled || command->isEnabled()),
            .isChecked = command->isChecked && command->isChecked(),
            .isVisible = !isHidden && (!command->isVisible || command->isVisible())};
}

bool CommandTable::run(const QString& id)
{
    refresh();
    if (const CommandState now = state(id); !now.isEnabled || !now.isVisible)
        return false;
    // A copy, since an action may replace its own command.
    const Command command = *find(id);
    if (!command.runsBesideTyping && !session_.finishEditing())
        return false;

    const Trace trace("RibbonEventHandler");
    trace.write(id);
    emit aboutToRun(id);
    running_.push_back(id);
    refresh();
    guarded(session_.services().prompts, command.action);
    running_.removeOne(id);
    refresh();
    // Only under its own id does a command keep the focus where it left it: under another name, as in the
    // reconciliation's tab, the ledger gets it back.
    emit finished(id, command.keepsFocus && !aliases_.contains(id));
    return true;
}

void CommandTable::refresh()
{
    if (std::exchange(isRefreshDue_, true))
        return;
    QTimer::singleShot(0, this, [this] {
        isRefreshDue_ = false;
        emit changed();
    });
}

} // namespace pekova
