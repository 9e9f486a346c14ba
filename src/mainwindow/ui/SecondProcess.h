#pragma once

#include "platform/Loader.h"

#include <functional>
#include <memory>

namespace pekova {

class FileLock;
class MainWindow;

/// Runs a command in another process of this program while the window waits, disabled. A lock file beside the data file
/// tells other computers that the work is under way. Get it with MainWindow::state.
class SecondProcess : public QObject {
public:
    enum class Work { Import, SyncFromFile };

    explicit SecondProcess(MainWindow& window, QString program = ChildProgram::ours("Pekova").path);
    ~SecondProcess() override;

    /// The user's setting asks for it, and this process is not itself the second one.
    bool isWanted() const;
    /// Returns at once; throws Failure. Once an import has ended the ledger is read again, unless it said that there is
    /// no need, and `succeeded` is called when the process answered with its plain OK.
    void run(Work work, const QString& commandId, std::function<void()> succeeded = {});

private:
    std::unique_ptr<FileLock> takeLock(const QString& name, const QString& question) const;
    void ended();

    MainWindow& window_;
    QString program_;
    Loader loader_;
    std::unique_ptr<FileLock> lock_;
    QString answer_;
    Work work_ = Work::Import;
    std::function<void()> succeeded_;
};

} // namespace pekova
