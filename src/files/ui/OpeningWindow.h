#pragma once

#include "files/Instances.h"
#include "files/UpdateServer.h"
#include "files/ui/FileCommands.h"

#include <QTimer>
#include <QWidget>

namespace pekova {

class PageView;

/// Makes sure that the template, from which the opening window makes new files, can be used. False when the program
/// must end; the user was told why.
bool isTemplateUsable(Prompts& prompts, QDate today);

/// What a start without a command line shows. It only launches: it closes once a process that it started is up.
class OpeningWindow : public QWidget {
public:
    /// `program` is the executable that opens ledgers and reports.
    explicit OpeningWindow(Services services, const QString& program = ChildProgram::ours("Pekova").path);

private:
    enum class UpdateCheck { Automatic, Manual };

    void start();
    void checkForUpdate(UpdateCheck form);
    void judgeRelease(const std::optional<Release>& release, UpdateCheck form);
    void doDailyWork();
    void showFolderSettings();
    void runCommand(const QString& id);
    void awaitInstance();

    Services services_;
    UpdateServer server_;
    FileCommands files_;
    Instance instance_;
    PageView* page_;
    /// Looks for a main instance once the start-up has run to its end; a folder problem leaves it for a later run.
    QTimer endTimer_;
    /// The last version that the server named, for the life of the window.
    std::optional<Release> newest_;
    bool startUpDone_ = false;
    /// A command of this window may have started one.
    bool hasStartedInstance_ = false;
};

} // namespace pekova
