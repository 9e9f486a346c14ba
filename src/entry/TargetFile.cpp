#include "entry/TargetFile.h"

#include "core/OpenFile.h"
#include "ledger/ResetLine.h"
#include "platform/Folders.h"

namespace pekova {

TargetFile::TargetFile(DataFile& file, QString path)
    : file_(file), path_(std::move(path)), lists_(Classification::load(file)), resetDate_(readTargetResetDate(file))
{}

TargetFile::~TargetFile() = default;

void refuseReadOnly(Prompts& prompts)
{
    prompts.warn(u"לא ניתן להוסיף שורה לקובץ זה כי הוא פתוח לקריאה בלבד"_s);
}

std::unique_ptr<TargetFile> TargetFile::open(const QString& path, const OwnFile& own, Prompts& prompts,
                                             const QString& side)
{
    std::unique_ptr<TargetFile> target;
    guarded(prompts, [&] {
        if (own.file && isSameFile(path, own.path)) {
            if (own.file->isWritable())
                target.reset(new TargetFile(*own.file, own.path));
            else
                refuseReadOnly(prompts);
        } else if (std::shared_ptr<OpenFile> opened = own.file ? own.file->heldOpen(path) : nullptr;
                   opened || (opened = OpenFile::open(path, prompts,
                                                      {.mode = OpenFile::Mode::WriteOrRefuse, .asksPassword = true}))) {
            target.reset(new TargetFile(opened->file(), opened->path()));
            target->opened_ = std::move(opened);
        }
    });
    if (!target)
        return target;
    // More than one mark, or none, is a file that was mended by hand; the first of its marks is taken.
    if (const size_t marks = readResetMarks(target->file()).size(); marks != 1)
        prompts.show(
            {.text = u"number of ipus lines in DB %1is %2"_s.arg(side.isEmpty() ? side : side + u' ').arg(marks),
             .icon = Message::Icon::None,
             .title = u" "_s});
    reportMissingTypes(target->lists(), prompts, side.isEmpty() ? side : u" in file "_s + side, u" "_s);
    return target;
}

} // namespace pekova
