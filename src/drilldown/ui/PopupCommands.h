#pragma once

#include <QFrame>

#include <functional>
#include <map>

class QPushButton;

namespace pekova {

class GridDialog;
class LedgerSession;

/// The commands of a drill-down window by its role: its row of buttons, its menu and the keys that the pane passes on.
class PopupCommands : public QFrame {
public:
    explicit PopupCommands(GridDialog& window);

    /// As its process's own window, the window subtracts from a budget, or gives a subtraction back, through a button
    /// beside OK, as the main window does in that role. Called once the window has its OK.
    void addBesideOk();

private:
    /// Changing is a line, in a file that can be written.
    enum Need { Nothing, ALine, Changing };

    struct Command {
        QString caption;
        QString glyph;
        /// The role has it.
        bool isOffered = true;
        Need needs = Nothing;
        std::function<void()> action;
        /// Shown, but refused in this role.
        bool mayRun = true;
        /// Refused in a window whose file another program holds.
        bool needsWritableFile = false;
    };

    void addLineCommands();
    void addBudgetCommands();
    void addOutputCommands();
    void addButtons();
    /// The button runs the command, and can be pressed when the command can run.
    void attach(QPushButton* button, const QString& id);
    /// The command has its button beside OK, and not among the others.
    bool standsBesideOk(const QString& id) const;
    void showMenu(QPoint position);
    bool isEnabled(const QString& id) const;
    void run(const QString& id);

    void cancelSubtraction();
    void addAutoPairRule();
    void print();
    void saveToWorkbook();

    GridDialog& window_;
    LedgerSession& session_;
    std::map<QString, Command> commands_;
};

} // namespace pekova
