#pragma once

#include "core/Services.h"
#include "platform/Loader.h"

class QWidget;

namespace pekova {

/// How the user wants the main window to close. It lasts for one attempt, so a refused close leaves nothing behind.
struct CloseRequest {
    bool discardChanges = false;
    /// The file is first copied here, and the copy is opened.
    std::optional<QString> scenarioPath;
    /// The opening window comes back, when this is the last main instance.
    bool reopenOpeningWindow = false;
    /// Instance::closeOthers comes first.
    bool allInstances = false;
};

/// The file commands of the opening page and of the main window's file menu. Every file is opened in a process of its
/// own. What cannot be done throws Failure.
class FileCommands : public QObject {
    Q_OBJECT

public:
    /// `program` is the executable that is started.
    FileCommands(Services services, QWidget* window, QString program = ChildProgram::ours("Pekova").path);

    /// Runs "open", a recent file, "clearfiles", "new" or "convert". False for any other id.
    bool run(const QString& id);
    /// Asks what "newscenario", "exitwithoutsaving", "close" or "exit" needs to know. Nothing when the user thinks
    /// better of it, and for any other id.
    std::optional<CloseRequest> askToClose(const QString& id);

    void startInstance(const QStringList& arguments);
    /// Asks for the name of a data file that does not exist yet, and lists it among the recent files.
    std::optional<QString> newPekovaClicked();

signals:
    void instanceStarted();
    /// A process that was started here has ended.
    void instanceEnded();

private:
    void openFileClicked();
    void openRecentFile(const QString& path);
    void openAndRemember(const QString& path, const QString& role = u"normal"_s);
    void createFile();
    void convert();
    std::optional<QString> askNewName(const QString& title);
    std::optional<QString> askNewRecentName(const QString& title);
    std::optional<CloseRequest> askForScenario();

    Services services_;
    QWidget* window_;
    QString program_;
    Loader loader_;
};

} // namespace pekova
