#include "files/ui/OpeningWindow.h"

#include "core/OpenFile.h"
#include "core/RecentFiles.h"
#include "core/Template.h"
#include "files/Backup.h"
#include "files/GeneralSettings.h"
#include "files/MultiImport.h"
#include "files/OpeningPage.h"
#include "files/ui/FolderConfigurationDialog.h"
#include "files/ui/SoftwareUpdateDialog.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/Http.h"
#include "widgets/PageView.h"
#include "widgets/ProgressRing.h"
#include "widgets/ScreenFit.h"

#include <QApplication>
#include <QDesktopServices>

namespace pekova {
namespace {

using namespace std::chrono_literals;

/// At start-up the user is waiting for the window, and not for the server.
constexpr auto automaticCheckLimit = 3s;
constexpr auto manualCheckLimit = 15s;
/// Keeps a second click from opening the same file twice.
constexpr auto pauseAfterStart = 5s;

} // namespace

bool isTemplateUsable(Prompts& prompts, QDate today)
{
    return guarded(prompts, [&] {
        const QString path = templatePath(today);
        const auto file = OpenFile::open(path, prompts, {.mode = OpenFile::Mode::WriteOrAsk});
        if (!file || !file->isWritable())
            throw Failure(fileInUseMessage(path), Failure::Tone::Warning);
    });
}

OpeningWindow::OpeningWindow(Services services, const QString& program)
    : services_(services), server_(services), files_(services, this, program),
      instance_([this] { return !QApplication::activeModalWidget() && close(); }), page_(new PageView("wbFileManager"))
{
    setObjectName("frmFileManager");
    setWindowTitle("זנדרו פקובה מזומנים - חלון פתיחה");
    setMinimumSize(760, 520);
    // Its size when the user restores it from maximised.
    resize(fittingSize(*this, {1200, 720}));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(page_);

    page_->setFocusPolicy(Qt::NoFocus);
    page_->setEnabled(false);
    page_->setPage(openingPage(loadRecentFiles(services.settings), server_.site()));
    connect(page_, &PageView::linkClicked, this, [](const QUrl& url) { QDesktopServices::openUrl(url); });
    connect(page_, &PageView::clicked, this,
            [this](const QString& id) { guarded(services_.prompts, [&] { runCommand(id); }); });
    connect(page_, &PageView::ready, this, &OpeningWindow::start,
            Qt::ConnectionType(Qt::SingleShotConnection | Qt::QueuedConnection));

    connect(&files_, &FileCommands::instanceStarted, this, &OpeningWindow::awaitInstance);
    connect(&files_, &FileCommands::instanceEnded, this, [this] { page_->setEnabled(true); });
    endTimer_.setInterval(200ms);
    endTimer_.callOnTimeout(this, [this] {
        if (hasStartedInstance_ && !QApplication::activeModalWidget() && MainInstance::anyRuns())
            close();
    });
}

void OpeningWindow::start()
{
    if (!server_.isConfigured())
        return doDailyWork();
    httpGet(this, {.url = server_.newsUrl()}, [this](const std::optional<QByteArray>& answer) {
        if (const auto news = parseNews(answer.value_or(QByteArray())); !news.empty())
            page_->setContent(newsPanelId, newsPanel(news, folders::program() + "/images/managefiles"));
    });
    checkForUpdate(UpdateCheck::Automatic);
}

void OpeningWindow::checkForUpdate(UpdateCheck form)
{
    // The page stays as it was: disabled through the start-up, usable while a check that the user asked for runs.
    const HttpRequest request{.url = server_.releaseUrl(),
                              .timeLimit = form == UpdateCheck::Manual ? manualCheckLimit : automaticCheckLimit};
    httpGet(this, request, [this, form](const std::optional<QByteArray>& answer) {
        guarded(services_.prompts, [&] { judgeRelease(answer ? parseRelease(*answer) : std::nullopt, form); });
        if (isVisible())
            doDailyWork();
    });
}

void OpeningWindow::judgeRelease(const std::optional<Release>& answer, UpdateCheck form)
{
    // The newest version that the server named stands until it names another.
    if (answer && !answer->version.isEmpty())
        newest_ = answer;
    if (newest_ && server_.shouldOffer(newest_->version)) {
        if (offerRelease(this, services_, *newest_))
            close();
    } else if (form == UpdateCheck::Manual && answer) {
        services_.prompts.inform("אין עדכון חדש לתוכנת פקובה מזומנים");
    } else if (form == UpdateCheck::Manual) {
        services_.prompts.warn("לא ניתן להתחבר לשרת העדכונים. נסה שוב מאוחר יותר.");
    }
}

void OpeningWindow::doDailyWork()
{
    page_->setEnabled(true);
    if (const FolderProblem problem = checkFolders(services_.settings); problem != FolderProblem::None) {
        services_.prompts.warn(describe(problem));
        guarded(services_.prompts, [this] { showFolderSettings(); });
        return;
    }
    if (!std::exchange(startUpDone_, true)) {
        ProgressRing ring(this);
        if (services_.settings.flag("misc", "mustBkp", false))
            guarded(services_.prompts, [&] { backupQdlIni(services_, BackupReason::Daily, [&] { ring.step(); }); });
        guarded(services_.prompts, [this] { runDailyMultiImport(services_); });
    }
    endTimer_.start();
}

void OpeningWindow::showFolderSettings()
{
    FolderConfigurationDialog dialog(this, services_);
    dialog.exec();
    if (dialog.convertRequested())
        files_.run("convert");
}

void OpeningWindow::runCommand(const QString& id)
{
    if (id == u"mergedpekova") {
        files_.startInstance({"0", "2", "bankRep"});
    } else if (id == u"gizbary") {
        files_.startInstance({"0", "2", "bankRepGizbary"});
    } else if (id == u"ImportProccess") {
        showMultiImportSettings(services_);
    } else if (id == u"configurations") {
        showFolderSettings();
    } else if (id == u"exit" || id == u"exit2") {
        close();
    } else if (id == u"checkupdates") {
        services_.settings.setValue("SoftwareUpdate", "ShowForm", "True");
        if (server_.isConfigured())
            return checkForUpdate(UpdateCheck::Manual);
        services_.prompts.inform("לא הוגדרה כתובת של שרת עדכונים.");
        // As after a check that reached the server: the folders may have been set right since the start.
        doDailyWork();
    } else if (files_.run(id)) {
        if (!page_->isEnabled())
            QTimer::singleShot(pauseAfterStart, this, [this] { page_->setEnabled(true); });
        // Even when cancelled: a user who has a ledger open has no further use for this window.
        if (id == u"open" || id == u"new")
            hasStartedInstance_ = true;
    } else {
        // A word that the page sent and no command knows, as it came, for whoever wrote the page.
        services_.prompts.show({.text = id, .icon = Message::Icon::None, .readsLeftToRight = true});
    }
}

void OpeningWindow::awaitInstance()
{
    page_->setEnabled(false);
    hasStartedInstance_ = true;
}

} // namespace pekova
