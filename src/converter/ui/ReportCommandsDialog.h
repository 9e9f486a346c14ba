#pragma once

#include "converter/ReportCommands.h"
#include "widgets/Dialog.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QTableWidget;

namespace pekova {

class JobTable;
class Prompts;

/// Keeps the report commands, the jobs that are linked to them and their folders, and runs them all.
class ReportCommandsDialog : public Dialog {
public:
    /// The row last clicked in either window, -1 for none, comes back as the current row of the next list; a
    /// delete forgets it.
    ReportCommandsDialog(const QString& configPath, JobTable& jobs, Prompts& prompts, QWidget* parent,
                         int& selectedRow);

    /// Shows the commands alone, and gives the key of the one that the user chose.
    static std::optional<QString> choose(const QString& configPath, const QString& linkedKey, Prompts& prompts,
                                         QWidget* parent, int& selectedRow);

    /// During a run, closing only asks the run to stop.
    void reject() override;

private:
    QWidget* commandPart();
    QLayout* runPart();
    QPushButton* bindCommand(void (ReportCommandsDialog::*command)(), QPushButton* button);

    void loadCommandGrid();
    void showCommand(const ReportCommand& command);
    void cleanForm();
    void save();
    void remove();
    bool ask(const QString& question, const QString& title);
    void runAll();
    void requestStop() { stopRequested_ = true; }
    void showRunning(bool isRunning);

    ReportCommands store_;
    JobTable& jobs_;
    Prompts& prompts_;
    int& selectedRow_;
    std::vector<ReportCommand> commands_;
    bool isRunning_ = false;
    bool stopRequested_ = false;

    QTableWidget* grid_;
    QWidget* editors_;
    QLineEdit* key_ = nullptr;
    QLineEdit* company_ = nullptr;
    QLineEdit* report_ = nullptr;
    QLineEdit* description_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* runAll_ = nullptr;
    QPushButton* stop_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* runningHeading_ = nullptr;
    QLabel* runningLine_ = nullptr;
};

} // namespace pekova
