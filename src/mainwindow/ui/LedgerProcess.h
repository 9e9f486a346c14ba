#pragma once

#include "core/Services.h"
#include "mainwindow/CommandLine.h"

#include <memory>

namespace pekova {

struct FirstLoadAhead;
class MainInstance;
class MainWindow;
class OpenedLedger;
class OpenFile;

/// Opens the file of a command line as its write status says. Null when the user gave up; throws Failure.
std::unique_ptr<OpenFile> openFileOf(const CommandLine& command, Prompts& prompts, bool asksPassword);

/// The life of a process that shows one ledger, from opening the file to releasing it. Both steps throw Failure.
class LedgerProcess {
public:
    LedgerProcess(Services services, CommandLine command);
    ~LedgerProcess();

    /// Opens, checks and loads the file, and shows its window. Null when there is none to show, and the user knows why.
    MainWindow* start();
    /// Once the window was closed: keeps or discards the changes, releases the file, and tells whoever waits.
    void end();

private:
    bool chooseFile();
    bool prepareFile();
    bool isMergedView() const { return command_.isMerged || command_.role == Role::MergedFull; }

    Services services_;
    CommandLine command_;
    std::unique_ptr<OpenedLedger> opened_;
    /// What the first load reads, read while the file is checked.
    std::unique_ptr<FirstLoadAhead> readAhead_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<MainInstance> instance_;
};

} // namespace pekova
