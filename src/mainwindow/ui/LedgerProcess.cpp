#include "mainwindow/ui/LedgerProcess.h"

#include "classification/ui/ClassificationWindows.h"
#include "core/RecentFiles.h"
#include "drilldown/PopupTexts.h"
#include "drilldown/ui/Popup.h"
#include "files/Instances.h"
#include "ledger/FirstLoadAhead.h"
#include "ledger/LedgerLoad.h"
#include "ledger/OpenedLedger.h"
#include "ledger/UnreadAmounts.h"
#include "ledger/ui/GridView.h"
#include "ledger/ui/LedgerPane.h"
#include "ledger/ui/NoResetLineDialog.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Subjects.h"
#include "platform/Trace.h"
#include "reports/ui/ReportWindow.h"
#include "widgets/Choosers.h"
#include "widgets/KeyboardLayout.h"
#include "widgets/ProgressRing.h"

#include <QApplication>

#include <cstdio>

namespace pekova {

namespace {

OpenFile::Mode modeOf(WriteStatus status)
{
    if (status == WriteStatus::ByLock)
        return OpenFile::Mode::WriteOrAsk;
    return status == WriteStatus::Writes ? OpenFile::Mode::WriteUnlocked : OpenFile::Mode::Read;
}

/// Reports hold nothing unsaved and give way. Any other dialog belongs to a command that is not over yet.
bool closeWithReports(MainWindow& window)
{
    while (QWidget* dialog = QApplication::activeModalWidget()) {
        if (!qobject_cast<ReportWindow*>(dialog) || !dialog->close())
            return false;
    }
    return window.closeAs({});
}

/// Whoever starts the program with PEKOVA_TELL_PAINTED set, such as the benchmark, reads one line on the standard
/// output when the ledger has first been drawn.
void tellFirstPaint(const GridView& grid)
{
    if (!qEnvironmentVariableIsSet("PEKOVA_TELL_PAINTED"))
        return;
    QObject::connect(
        &grid, &GridView::painted, &grid,
        [] {
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
        },
        Qt::SingleShotConnection);
}

} // namespace

std::unique_ptr<OpenFile> openFileOf(const CommandLine& command, Prompts& prompts, bool asksPassword)
{
    // Only the ledger's own window upgrades an older file; the other roles read it through an upgraded copy.
    const bool isLedgerWindow = command.role == Role::Ledger || command.role == Role::MergedNormal;
    return OpenFile::open(command.filePath, prompts,
                          {.mode = modeOf(command.writeStatus),
                           .asksPassword = asksPassword,
                           .compacts = true,
                           .acceptsNewer = true,
                           .upgradesOnlyWhenWritten = isLedgerWindow});
}

LedgerProcess::LedgerProcess(Services services, CommandLine command) : services_(services), command_(std::move(command))
{}

LedgerProcess::~LedgerProcess() = default;

MainWindow* LedgerProcess::start()
{
    const Trace trace("continueProcessingCommandLine");
    if (!chooseFile())
        return nullptr;
    // Until the window shows, the ring is what tells that the file is being opened and read.
    auto ring = std::make_unique<ProgressRing>();
    if (!prepareFile()) {
        // Stopped in one of the load's windows, after its repairs.
        if (opened_)
            opened_->keepOpeningCopy();
        return nullptr;
    }
    const auto read = [this](const LoadSteps& steps) {
        if (!isMergedView()) {
            const auto ahead = std::move(readAhead_);
            const LineFilter filter = window_ ? window_->pane().session().rows().view().filter : LineFilter();
            return loadLedger(services_, opened_->file(), ahead.get(), steps, filter);
        }
        return loadMergedLedger(services_, opened_->file(), command_.isMerged ? MergedView::OfReport : MergedView::Full,
                                steps);
    };
    Ledger ledger = read([&ring](LoadStep) { ring->step(); });
    if (ledger.lines.empty()) {
        sayNoLines(services_.prompts);
        return nullptr;
    }
    ring.reset();
    const LedgerPolicy policy{.isMerged = command_.isMerged,
                              .isMergedFull = command_.role == Role::MergedFull,
                              .readsAnotherWindowsFile = command_.writeStatus == WriteStatus::ReportOfWritable};
    window_ = std::make_unique<MainWindow>(services_, *opened_, policy, read, std::move(ledger));
    tellFirstPaint(window_->pane().grid());
    window_->showMaximized();
    tellOfUnreadAmounts(services_.prompts, countUnreadAmounts(window_->pane().session().rows().lines()));
    if (command_.role == Role::DailySummary)
        startAsDailySummary(*window_);
    // The opening window goes when it sees the instance, so this one is painted first.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    instance_ = std::make_unique<MainInstance>([this] { return !window_ || closeWithReports(*window_); });
    // A ledger started to be reconciled with its bank at once also runs the update's fallback before downloading.
    if (command_.startBankSyncAfterLoad)
        services_.settings.useBrivant = true;
    if (command_.startBankSyncAfterLoad || command_.role == Role::BankSync)
        window_->commands().run(u"btnStartOrEndBankSync"_s);
    // Once the ledger runs, so that the window stays usable beneath the comparison and after it.
    if (command_.role == Role::Compare)
        QMetaObject::invokeMethod(
            window_.get(), [window = window_.get()] { window->commands().run(u"chkComparison"_s); },
            Qt::QueuedConnection);
    return window_.get();
}

bool LedgerProcess::chooseFile()
{
    if (!command_.filePath.isEmpty())
        return true;
    const Trace trace("showOpenFileDialog");
    trace.write(u"going to show the dialog"_s);
    const auto path = chooseFileToOpen(nullptr, {.start = services_.settings.dataFolder(), .defaultSuffix = u"qdlx"_s});
    if (!path) {
        trace.write(u"was canceled"_s);
        return false;
    }
    trace.write(u".FileName: -->%1<--"_s.arg(*path));
    command_.filePath = *path;
    pushRecentFile(services_.settings, *path);
    return true;
}

bool LedgerProcess::prepareFile()
{
    auto file = openFileOf(command_, services_.prompts, true);
    if (!file)
        return false;
    using Copy = OpenedLedger::OpeningCopy;
    opened_ = std::make_unique<OpenedLedger>(std::move(file), isMergedView() ? Copy::None : Copy::Keep);
    if (isMergedView() || !opened_->file().isWritable())
        return true;
    if (!opened_->openingCopy().isEmpty())
        readAhead_ = std::make_unique<FirstLoadAhead>(opened_->file().path(), opened_->openingCopy());
    ClassificationWindows classification(nullptr, services_.prompts);
    const auto correctBadLines = [this](LineTable table) {
        return openPopup(nullptr, {services_, opened_->file(), opened_->path()}, BadLines{table}).isAccepted;
    };
    return prepareLedger(services_, opened_->file(),
                         {classification, correctBadLines, [this] { return askResetLine(nullptr, services_); }},
                         readAhead_.get());
}

void LedgerProcess::end()
{
    const Trace trace("exitProg");
    const CloseRequest request = window_ ? window_->closeRequest() : CloseRequest{};
    const auto report = window_ ? window_->requestedReport() : std::nullopt;
    window_.reset();
    restoreKeyboardLayout();
    if (opened_)
        guarded(services_.prompts, [&] { request.discardChanges ? opened_->closeWithoutSaving() : opened_->close(); });
    opened_.reset();

    if (command_.role == Role::MergedNormal)
        Mailbox::send(command_.callerHandle, u"pekova CLOSED"_s);
    if (report)
        Mailbox::send(command_.callerHandle, QString::number(int(*report)));
    if (request.allInstances)
        instance_->closeOthers();
    if (request.scenarioPath)
        ChildProgram::ours(u"Pekova"_s, ledgerArguments(*request.scenarioPath)).start();
    const bool reopens = request.reopenOpeningWindow && instance_->isLast();
    // The opening window would end at once beside a main instance.
    instance_.reset();
    if (reopens)
        ChildProgram::ours(u"Pekova"_s).start();
}

} // namespace pekova
