#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>
#include <map>

namespace pekova {

class LedgerSession;

/// Asked whenever the cursor moves, so it reads no file.
using Condition = std::function<bool()>;

/// What a command does, and how it looks at the moment. Whatever is left out has its usual value.
struct Command {
    /// May throw Failure, which the user is shown.
    std::function<void()> action;
    Condition isEnabled;
    Condition isChecked;
    Condition isVisible;
    /// It changes the file, and is disabled in a window that only reads.
    bool writes = false;
    /// It runs beside a new line that is being typed and leaves the line unstored: it only shows a page or a window,
    /// leaving the line and the cell as they are, or it changes the line in memory only.
    bool runsBesideTyping = false;
    /// While a new line is being typed it waits, and shows that it does, until the line has a date and an amount typed
    /// into it; then it stores the line before it runs.
    bool waitsForAmountAndDate = false;
    /// The ledger does not get the focus back after it.
    bool keepsFocus = false;
};

struct CommandState {
    bool isEnabled = false;
    bool isChecked = false;
    bool isVisible = true;
};

/// The commands of the main window, by id. The ribbon, the task pane, the menus and the keys only show and run what is
/// here. An id that nobody added is disabled.
class CommandTable : public QObject {
    Q_OBJECT

public:
    explicit CommandTable(LedgerSession& session);

    void add(const QString& id, Command command);
    /// A second id for the same command, which may be added later. It obeys that command's rules as well as its own.
    void alias(const QString& id, const QString& command);

    // Rules for commands of any owner, and for the ribbon's tabs and filters. They add up.

    void disableWhile(const QStringList& ids, const Condition& condition);
    void hideWhile(const QStringList& ids, const Condition& condition);
    /// In place of the usual caption of a button or of a group; the empty text brings that back.
    void setCaption(const QString& id, const QString& caption);
    /// The strip under a colour button, as a page writes a colour.
    void setColour(const QString& id, const QString& colour);

    CommandState state(const QString& id) const;
    /// As it stands apart from a new line that is being typed, but for a command that waits for that line's amount and
    /// date. The ribbon shows that: a press beside the new line is only refused.
    CommandState stateBesideNewLine(const QString& id) const;
    /// Only the new line that is being typed holds it back.
    bool waitsForNewLine(const QString& id) const;
    /// Someone added it, under this id or under the one that it stands for.
    bool has(const QString& id) const { return find(id) != nullptr; }
    /// No rule disables it. That is all the state that a tab has.
    bool isAllowed(const QString& id) const;
    QString caption(const QString& id, const QString& usual) const { return captions_.value(id, usual); }
    QString colour(const QString& id) const { return colours_.value(id); }
    /// Its action has not returned yet, as while its report is open.
    bool isRunning(const QString& id) const { return running_.contains(id); }

    /// False when it is disabled or hidden, or when the cell that is being typed still needs the user.
    bool run(const QString& id);
    /// Has all states shown afresh. That happens by itself around a command and after any change of the session.
    void refresh();

signals:
    /// Once for any number of refreshes.
    void changed();
    void aboutToRun(const QString& id);
    void finished(const QString& id, bool keepsFocus);

private:
    using Rules = std::multimap<QString, Condition>;

    const Command* find(const QString& id) const;
    CommandState stateOf(const QString& id, bool isNewLineDone) const;
    bool holds(const Rules& rules, const QString& id) const;

    LedgerSession& session_;
    std::map<QString, Command> commands_;
    QHash<QString, QString> aliases_;
    QHash<QString, QString> captions_;
    QHash<QString, QString> colours_;
    Rules disabling_;
    Rules hiding_;
    QStringList running_;
    bool isRefreshDue_ = false;
};

} // namespace pekova
