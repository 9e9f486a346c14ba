#pragma once

#include "converter/BridgeProgram.h"
#include "converter/Configuration.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pekova {

class JobOptions;
class JobTable;

/// The main window of Trovix: the job list, and the buttons that keep and run it.
class ConverterWindow : public QWidget {
public:
    explicit ConverterWindow(Services services);

    /// The start of the program. With a run list it converts those jobs, stays hidden and gives the program's exit
    /// code; without one it shows the window and gives nothing.
    std::optional<int> start(const QString& runList);

protected:
    /// Leaving with changes that were not saved asks whether to save them first, except by the exit button.
    void closeEvent(QCloseEvent* event) override;

private:
    QLayout* toolRow();
    QLayout* jobsRow();
    QLayout* settingsRow();
    QLayout* actionRow();
    QPushButton* commandButton(const char* name, const QString& caption, const char* glyph,
                               std::function<void()> command);

    bool load();
    JobList shownList() const;
    bool hasUnsavedChanges() const;
    /// False when a check of the job refused it, which it has told.
    bool save();
    void revert();
    void addFiles();
    void browseTargetFolder();
    void changeCurrentJob(const std::function<void(Job&)>& change);
    void chooseCommand();
    void editFormulas();
    /// False when not every job was converted.
    bool convert(std::vector<Job> jobs, const QString& runList = {});
    void runBridge(Bridge bridge);
    bool checkSkipCount(const QString& complaint);

    Services services_;
    Configuration configuration_;
    JobTable* jobs_;
    JobOptions* options_;
    QLineEdit* targetFolder_ = nullptr;
    QCheckBox* keepSharedCopy_ = nullptr;
    QCheckBox* runCommandLines_ = nullptr;
    QPlainTextEdit* commandLines_ = nullptr;
    /// What the window showed when it was last loaded or saved.
    JobList stored_;
    bool isLeavingAsIs_ = false;
    /// The command row clicked last in the report command lists, which the next list opens on.
    int commandRow_ = -1;
};

} // namespace pekova
