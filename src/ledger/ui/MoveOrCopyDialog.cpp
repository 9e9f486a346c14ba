#include "ledger/ui/MoveOrCopyDialog.h"

#include "classification/ui/ClassificationWindows.h"
#include "core/OpenFile.h"
#include "core/Texts.h"
#include "ledger/LedgerSession.h"
#include "ledger/MoveOrCopy.h"
#include "platform/Folders.h"
#include "widgets/Buttons.h"
#include "widgets/Choosers.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"

#include <QRadioButton>

namespace pekova {

namespace {

/// It is accepted only once the target is open, and holds the target's lock for as long as it lives, or for as long as
/// the move is not stored.
class MoveOrCopyDialog : public Dialog {
public:
    MoveOrCopyDialog(QWidget* parent, const LedgerSession& session)
        : Dialog(parent, u"frmMoveOrCopy"_s, u"העברת/העתקת תנועות"_s), services_(session.services()),
          source_(session.file()), sourcePath_(session.file().path()), fileName_(named<QLineEdit>(u"txtFileName"_s)),
          move_(named<QRadioButton>(u"optMove"_s, u"העבר (השורות ימחקו מקובץ המקור)"_s))
    {
        browse_ = makeButton(u"cmdBrowse"_s, u"עיון..."_s, u"folder_open"_s);
        auto* copy = named<QRadioButton>(u"optCopy"_s, u"העתק (השורות ישארו בקובץ המקור)"_s);
        auto* fileRow = new QHBoxLayout;
        fileRow->addWidget(fileName_, 1);
        fileRow->addWidget(browse_);
        body()->addWidget(makeLabel(u"נא בחר קובץ יעד אליו יועברו השורות הנבחרות:"_s));
        body()->addLayout(fileRow);
        body()->addWidget(move_);
        body()->addWidget(copy);
        body()->addWidget(wrappingLabel(
            {}, u"יועברו/יועתקו רק שורות שהתאריך שלהן מאוחר מתאריכי האיפוס של קובץ המקור וקובץ היעד"_s, "muted"));
        ok_ = addOk(u"אישור"_s, u"cmdOk"_s);
        addCancel();

        ok_->setEnabled(false);
        fileName_->setReadOnly(true);
        // Wide enough for a path, while the note below wraps.
        fileName_->setMinimumWidth(400);
        move_->setEnabled(session.isWritable());
        (session.isWritable() ? move_ : copy)->setChecked(true);
        browse_->setFocus();
        connect(browse_, &QPushButton::clicked, this, &MoveOrCopyDialog::chooseTarget);
    }

    const std::shared_ptr<OpenFile>& target() const { return target_; }
    Transfer transfer() const { return move_->isChecked() ? Transfer::Move : Transfer::Copy; }

    void accept() override
    {
        guarded(services_.prompts, [this] {
            // A move during a reconciliation keeps the target open until the reconciliation ends.
            target_ = source_.heldOpen(destPath_);
            if (!target_)
                target_ = openTarget();
        });
        if (target_)
            Dialog::accept();
        // A target that cannot take lines ends the command; one that is locked or whose password was not given
        // leaves the choice open.
        else if (isRefusedByTarget_)
            reject();
    }

private:
    /// Refusals name the file as the target, so that the user knows which of the two is meant.
    std::shared_ptr<OpenFile> openTarget()
    {
        const auto refusal = [this](const QString& reason) {
            isRefusedByTarget_ = true;
            return Failure(u"קובץ היעד: \n"_s + getFileTitle(destPath_) + u'\n' + reason, Failure::Tone::Warning);
        };
        try {
            return OpenFile::open(destPath_, services_.prompts,
                                  {.mode = OpenFile::Mode::WriteOrRefuse, .asksPassword = true});
        } catch (const NewerFile&) {
            throw refusal(u"נוצר בגרסא מעודכנת יותר של התוכנה, יש לבצע עדכון גרסא על מנת להשתמש בקובץ זה."_s);
        } catch (const FileInUse&) {
            throw refusal(u"נמצא בשימוש , יש לסגור את הקובץ ולודא שהוא פתוח לקריאה ולכתיבה"_s);
        }
    }

    void chooseTarget()
    {
        const auto path =
            chooseFileToOpen(this, {.title = u"בחר קובץ יעד:"_s,
                                    .start = destPath_.isEmpty() ? services_.settings.dataFolder() : destPath_,
                                    .defaultSuffix = u"qdlx"_s});
        if (!path || (!destPath_.isEmpty() && isSameFile(*path, destPath_)))
            return;
        if (isSameFile(*path, sourcePath_)) {
            services_.prompts.warn(u"קובץ המקור הוא גם קובץ היעד"_s);
            browse_->setFocus();
            return;
        }
        destPath_ = *path;
        fileName_->setText(getFileTitle(destPath_));
        ok_->setEnabled(true);
        ok_->setFocus();
    }

    Services services_;
    const DataFile& source_;
    QString sourcePath_;
    QString destPath_;
    QLineEdit* fileName_;
    QRadioButton* move_;
    QPushButton* browse_;
    QPushButton* ok_ = nullptr;
    std::shared_ptr<OpenFile> target_;
    bool isRefusedByTarget_ = false;
};

} // namespace

void moveOrCopyLines(QWidget* parent, LedgerSession& session)
{
    if (!session.finishEditing())
        return;
    MoveOrCopyDialog dialog(parent, session);
    if (!dialog.run())
        return;
    ClassificationWindows mapping(parent, session.services().prompts);
    moveOrCopyRows(session, dialog.target()->file(), dialog.transfer(), mapping, dialog.target());
}

} // namespace pekova
