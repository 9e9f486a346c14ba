#include "mainwindow/ui/SecondProcess.h"

#include "core/FileLock.h"
#include "core/Prompts.h"
#include "core/Settings.h"
#include "mainwindow/ui/MainWindow.h"
#include "platform/Failure.h"
#include "platform/Folders.h"

#include <QDir>
#include <QUuid>

namespace pekova {
namespace {

const QString importQuestion = u"פקובה מזומנים נמצאת בתהליך יבוא במחשב אחר, יש לנסות בעוד מספר דקות.\n"
                               "אם הינך בטוח שאין תהליך יבוא פעיל כרגע במחשב אחר והודעה זו מוצגת ללא סיבה, "
                               "באפשרותך ללחוץ על אישור , אחרת לחץ ביטול"_s;
const QString syncQuestion = u"פקובה מזומנים נמצאת בתהליך התאמה מקובץ במחשב אחר, יש לנסות בעוד מספר דקות.\n"
                             "אם הינך בטוח שאין תהליך התאמה מקובץ פעיל כרגע במחשב אחר והודעה זו מוצגת ללא סיבה, "
                             "באפשרותך ללחוץ על אישור , אחרת לחץ ביטול"_s;

} // namespace

SecondProcess::SecondProcess(MainWindow& window, QString program) : window_(window), program_(std::move(program))
{
    connect(&loader_, &Loader::answered, this, [this](const QString& text) { answer_ = text; });
    connect(&loader_, &Loader::ended, this, &SecondProcess::ended);
}

SecondProcess::~SecondProcess() = default;

bool SecondProcess::isWanted() const
{
    // A second process has no window on the screen but that of its command.
    // Nor could one write while a reconciliation holds the file.
    return window_.isVisible() && !window_.isReconciling() &&
           window_.services().settings.flag(u"misc"_s, u"usePekovaLoaderForExcel"_s, false);
}

std::unique_ptr<FileLock> SecondProcess::takeLock(const QString& name, const QString& question) const
{
    auto file = std::make_unique<QFile>(QFileInfo(window_.filePath()).dir().filePath(name));
    const auto create = [&] { return file->open(QFile::WriteOnly | QFile::NewOnly); };
    if (!create() && file->exists()) {
        const Message message{.text = question, .icon = Message::Icon::Warning, .buttons = Message::Buttons::OkCancel};
        if (window_.services().prompts.show(message) != Answer::Ok)
            return nullptr;
        file->remove();
        create();
    }
    if (!file->isOpen() || file->write(QUuid::createUuid().toByteArray()) < 0 || !file->flush())
        throw Failure(u"לא ניתן ליצור את קובץ הנעילה:\n"_s + shownPath(file->fileName()));
    const QString path = file->fileName();
    return std::make_unique<FileLock>(path, std::move(file));
}

void SecondProcess::run(Work work, const QString& commandId, std::function<void()> succeeded)
{
    const bool isImport = work == Work::Import;
    auto lock = isImport ? takeLock(u"PekovaImport.lock"_s, importQuestion)
                         : takeLock(u"PekovaSyncfromfile.lock"_s, syncQuestion);
    if (!lock)
        return;
    answer_.clear();
    work_ = work;
    loader_.start(
        {program_,
         {"0", "1", isImport ? "import" : "syncfromfile", commandId, loader_.handle(), "@" + window_.filePath()}});
    lock_ = std::move(lock);
    succeeded_ = std::move(succeeded);
    window_.setEnabled(false);
}

void SecondProcess::ended()
{
    lock_.reset();
    window_.setEnabled(true);
    window_.activateWindow();
    window_.focusLedger();
    // Each work has its own answer, and a form of it that asks for nothing more; any other text is no answer.
    const bool isImport = work_ == Work::Import;
    const QString done = isImport ? u"pekovaImport OK"_s : u"pekovaSyncfromfile OK"_s;
    const QString doneWithNothingMore = done + (isImport ? u"_NO_REFRESH"_s : u"_NO_BANKSYNC"_s);
    // A reconciliation from a workbook changes no line; an import may have, whatever it said.
    if (isImport && !answer_.contains(doneWithNothingMore))
        window_.session().refresh();
    const auto succeeded = std::exchange(succeeded_, {});
    if (succeeded && answer_.contains(done) && !answer_.contains(doneWithNothingMore))
        guarded(window_.services().prompts, succeeded);
}

} // namespace pekova
