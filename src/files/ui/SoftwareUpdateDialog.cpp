#include "files/ui/SoftwareUpdateDialog.h"

#include "files/Backup.h"
#include "files/GeneralSettings.h"
#include "files/UpdateServer.h"
#include "platform/ChildProgram.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/Http.h"
#include "platform/TextFile.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"
#include "widgets/ProgressRing.h"
#include "widgets/Theme.h"
#include "workbook/Progress.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QProgressBar>

namespace pekova {
namespace {

/// Accepted once a signed installer lies at installerPath().
class SoftwareUpdateDialog : public Dialog {
public:
    SoftwareUpdateDialog(QWidget* parent, Services services, QUrl url, const QString& title)
        : Dialog(parent, "frmSoftwareUpdate", "עדכון תוכנה"), services_(services), url_(std::move(url))
    {
        QLabel* heading = makeLabel(title, "title");
        heading->setObjectName("bigtitleid");
        auto* row = new QHBoxLayout;
        row->addWidget(makeGlyphLabel("system_update_alt", theme::accent, 40));
        row->addWidget(heading, 1);
        body()->addLayout(row);
        body()->addLayout(notes_);
        body()->addStretch();
        body()->addWidget(dontShow_);
        body()->addWidget(progress_);
        progress_->hide();
        // The opening window offers a new version at every start until it is installed.
        dontShow_->hide();
        install_ = addOk("התקן עדכון", "cmdInstall");
        connect(addCancel("סגור"), &QPushButton::clicked, this, [this] { closedByButton_ = true; });
        setMinimumSize(733, 449);
    }

    void addNote(const QString& name, const QString& text) { notes_->addWidget(wrappingLabel(name, text)); }

    /// Runs when the user asks to install; false, or what it throws, stops the installation.
    void beforeDownload(std::function<bool()> step) { beforeDownload_ = std::move(step); }
    const QString& installerPath() const { return installerPath_; }
    /// The user asked not to be offered this version again.
    bool isTurnedDown() const { return dontShow_->isChecked(); }
    /// Closed by its own button, which answers the offer, rather than by the window's frame or Escape.
    bool isClosedByButton() const { return closedByButton_; }

    void accept() override
    {
        bool goesOn = false;
        if (!guarded(services_.prompts, [&] { goesOn = beforeDownload_(); }) || !goesOn)
            return;
        showBusy(true);
        HttpRequest request{.url = url_, .headers = {{"Range", "bytes=0-"}}, .timeLimit = std::chrono::hours(1)};
        request.progress = [this](qint64 received, qint64 total) {
            progress_->setRange(0, total > 0 ? 100 : 0);
            progress_->setValue(total > 0 ? percentSoFar(received, total) : 0);
        };
        httpGet(this, request, [this](const std::optional<QByteArray>& installer) { fetchSignature(installer); });
    }

private:
    void showBusy(bool busy)
    {
        install_->setEnabled(!busy);
        progress_->setValue(0);
        progress_->setVisible(busy);
        setCursor(busy ? Qt::BusyCursor : Qt::ArrowCursor);
    }

    void fetchSignature(const std::optional<QByteArray>& installer)
    {
        QUrl address = url_;
        address.setPath(url_.path() + ".sig");
        if (!installer)
            return finish({}, {});
        httpGet(this, {.url = address},
                [this, installer](const std::optional<QByteArray>& signature) { finish(installer, signature); });
    }

    void finish(const std::optional<QByteArray>& installer, const std::optional<QByteArray>& signature)
    {
        showBusy(false);
        guarded(services_.prompts, [&] {
            const UpdateServer server(services_);
            if (!installer)
                throw Failure("ההורדה לא הושלמה, והעדכון לא הותקן.");
            if (!signature || !server.isSigned(*installer, *signature))
                throw Failure("החתימה של הקובץ שהורד חסרה או שגויה, ולכן הוא לא הופעל.");
            // Not in the work folder, which goes with this process while the installer still runs.
            installerPath_ = folders::userData() + u'/' + server.installerFileName();
            replaceFile(installerPath_, *installer);
            QFile::setPermissions(installerPath_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            Dialog::accept();
        });
    }

    Services services_;
    QUrl url_;
    std::function<bool()> beforeDownload_ = [] { return true; };
    QString installerPath_;
    QVBoxLayout* notes_ = new QVBoxLayout;
    QProgressBar* progress_ = named<QProgressBar>("ProgressBar1");
    QCheckBox* dontShow_ = named<QCheckBox>("chkDontShow", "אל תציג יותר מסך זה");
    QPushButton* install_;
    bool closedByButton_ = false;
};

/// False when the backup that the user asked for cannot be made, which was said.
bool offerBackup(QWidget* over, Services services)
{
    if (!services.prompts.askYesNo("מומלץ לעשות גיבוי לקבצי הנתונים לפני הורדת העדכון\nהאם ברצונך לבצע גיבוי?"))
        return true;
    // A folder that is not there is the user's to set, and is said as a warning and not as a failure.
    if (const FolderProblem problem = checkFolders(services.settings); problem != FolderProblem::None) {
        services.prompts.warn(describe(problem));
        return false;
    }
    ProgressRing ring(over);
    backupQdlIni(services, BackupReason::BeforeUpdate, [&] { ring.step(); });
    return true;
}

/// Gives the path of the installer, when the user had it downloaded.
std::optional<QString> downloadRelease(QWidget* parent, Services services, const Release& release)
{
    const UpdateServer server(services);
    SoftwareUpdateDialog dialog(parent, services, server.installerUrl(release.version),
                                u"עדכון חדש לפקובה מזומנים"_s + ", גרסת עדכון : " + release.version);
    for (int index = 0; index < release.notes.size(); ++index)
        dialog.addNote(u"desc%1"_s.arg(index + 1), "• " + release.notes[index] + u'.');
    if (const QString site = server.site(); !site.isEmpty())
        QObject::connect(dialog.addSideButton("updatedetails", "מדריך העדכון", "open_in_new"), &QPushButton::clicked,
                         [site] { QDesktopServices::openUrl(QUrl(site + "/support/update-guide")); });
    dialog.beforeDownload([&] { return offerBackup(&dialog, services); });
    if (dialog.run())
        return dialog.installerPath();
    if (dialog.isClosedByButton())
        services.settings.setValues("SoftwareUpdate", {{"ShowFormVer", release.version},
                                                       {"ShowForm", dialog.isTurnedDown() ? "False" : "True"}});
    return std::nullopt;
}

} // namespace

bool offerRelease(QWidget* parent, Services services, const Release& release)
{
    const auto installer = downloadRelease(parent, services, release);
    if (!installer)
        return false;
    services.prompts.inform("ההורדה הסתיימה, התוכנה תיסגר והעדכון יתבצע מייד לאחר לחיצה על לחצן אישור");
    ChildProgram{*installer}.start();
    return true;
}

} // namespace pekova
