#include "files/ui/FileCommands.h"

#include "core/OpenFile.h"
#include "core/Prompts.h"
#include "core/RecentFiles.h"
#include "files/FileMenu.h"
#include "files/Instances.h"
#include "files/ui/NewFileWizard.h"
#include "platform/DurableFiles.h"
#include "platform/Failure.h"
#include "platform/Trace.h"
#include "widgets/Choosers.h"
#include "widgets/ProgressRing.h"

#include <QFile>

namespace pekova {

FileCommands::FileCommands(Services services, QWidget* window, QString program)
    : services_(services), window_(window), program_(std::move(program))
{
    connect(&loader_, &Loader::ended, this, &FileCommands::instanceEnded);
}

bool FileCommands::run(const QString& id)
{
    if (id.startsWith(recentFilePrefix))
        openRecentFile(id.mid(recentFilePrefix.size()));
    else if (id == u"open")
        openFileClicked();
    else if (id == u"clearfiles")
        clearRecentFiles(services_.settings);
    else if (id == u"new")
        createFile();
    else if (id == u"convert")
        convert();
    else
        return false;
    return true;
}

void FileCommands::startInstance(const QStringList& arguments)
{
    loader_.start({program_, arguments});
    emit instanceStarted();
}

void FileCommands::openAndRemember(const QString& path, const QString& role)
{
    pushRecentFile(services_.settings, path);
    startInstance(ledgerArguments(path, role));
}

void FileCommands::openFileClicked()
{
    if (const auto path =
            chooseFileToOpen(window_, {.start = services_.settings.dataFolder(), .defaultSuffix = "qdlx"}))
        openAndRemember(*path);
}

void FileCommands::openRecentFile(const QString& path)
{
    // What an interrupted compaction may have left.
    if (!QFile::exists(path) && QFile::exists(path + u'1')) {
        try {
            moveToNewName(path + u'1', path);
        } catch (const Failure&) {
            // Then the file is missing, which is said below.
        }
    }
    if (QFile::exists(path))
        startInstance(ledgerArguments(path));
    else
        services_.prompts.warn("הקובץ אינו קיים");
}

void FileCommands::createFile()
{
    NewFileWizard wizard(window_, services_);
    if (wizard.run())
        openAndRemember(wizard.path(), wizard.wantsBankCoordination() ? "normalWithBankCordination" : "normal");
}

void FileCommands::convert()
{
    Prompts& prompts = services_.prompts;
    const auto path = [&] {
        const Trace trace("showOpenFileDialog");
        trace.write(u"going to show the dialog"_s);
        auto chosen = chooseFileToOpen(
            window_, {.title = "בחר קובץ להמרה", .start = services_.settings.dataFolder(), .filter = "פקובה (*.qdl)"});
        trace.write(u".FileName: -->%1<--"_s.arg(chosen.value_or(QString())));
        return chosen;
    }();
    std::optional<QString> target;
    if (path && QFile::exists(upgradedPathOf(*path))) {
        prompts.warn("הקובץ הומר כבר בעבר וקובץ היעד קיים, אנא בחר שם אחר לקובץ היעד");
        target = askNewName("בחר שם לקובץ החדש");
    } else if (path) {
        target = upgradedPathOf(*path);
    }
    if (!target)
        return prompts.inform("פעולת ההמרה בוטלה");

    QString converted;
    {
        const ProgressRing ring(window_, ProgressRing::Escape::Ignored, ProgressRing::Turning::WhileWaiting);
        // A file that cannot be converted is told of in its own box first, and then as a file that is in use; one of
        // a newer program is only told of.
        bool isNewer = false;
        guarded(prompts, [&] {
            try {
                const auto file =
                    OpenFile::open(*path, prompts, {.mode = OpenFile::Mode::WriteOrAsk, .conversionTarget = *target});
                if (file && file->isWritable())
                    converted = file->path();
            } catch (const NewerFile&) {
                isNewer = true;
                throw;
            }
        });
        if (isNewer)
            return;
    }
    if (converted.isEmpty())
        return prompts.warn(fileInUseMessage(*target));
    prompts.inform("הקובץ הומר בהצלחה");
    openAndRemember(converted);
}

std::optional<QString> FileCommands::askNewName(const QString& title)
{
    const FileChoice choice{
        .title = title, .start = services_.settings.dataFolder(), .defaultSuffix = "qdlx", .confirmOverwrite = false};
    while (true) {
        const auto path = chooseFileToSave(window_, choice);
        if (!path || !QFile::exists(*path))
            return path;
        services_.prompts.warn("הקובץ קיים. בחר שם אחר.");
    }
}

std::optional<QString> FileCommands::askNewRecentName(const QString& title)
{
    const auto path = askNewName(title);
    if (path)
        pushRecentFile(services_.settings, *path);
    return path;
}

std::optional<QString> FileCommands::newPekovaClicked()
{
    return askNewRecentName("בחר שם לפקובה");
}

std::optional<CloseRequest> FileCommands::askForScenario()
{
    const Answer keep = services_.prompts.show({.text = "האם לשמור את השינויים גם בקובץ הנוכחי?",
                                                .icon = Message::Icon::Question,
                                                .buttons = Message::Buttons::YesNoCancel});
    const auto path = keep == Answer::Cancel ? std::nullopt : askNewRecentName("בחר שם לתרחיש");
    if (!path)
        return {};
    return CloseRequest{.discardChanges = keep == Answer::No, .scenarioPath = path};
}

std::optional<CloseRequest> FileCommands::askToClose(const QString& id)
{
    Prompts& prompts = services_.prompts;
    if (id == u"newscenario")
        return askForScenario();
    if (id == u"close")
        return CloseRequest{.reopenOpeningWindow = true};
    if (id == u"exitwithoutsaving" && prompts.askYesNo("השינויים שביצעת בקובץ לא ישמרו האם אתה בטוח שברצונך לצאת?"))
        return CloseRequest{.discardChanges = true};
    if (id == u"exit" &&
        prompts.show({.text = u"  ? כל חלונות הפקובה ,כולל התאמת בנק ודוחות יסגרו , האם אתה בטוח שברצונך לצאת "_s,
                      .icon = Message::Icon::Information,
                      .buttons = Message::Buttons::YesNo,
                      .readsLeftToRight = true}) == Answer::Yes)
        return CloseRequest{.allInstances = true};
    return {};
}

} // namespace pekova
