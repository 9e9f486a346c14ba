#include "widgets/PasswordDialogs.h"

#include "core/Prompts.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

namespace pekova {
namespace {

class PasswordDialog : public Dialog {
public:
    PasswordDialog(QWidget* parent, Prompts& prompts, PasswordCheck isCurrent)
        : Dialog(parent, "frmPassword", "הגדרת סיסמא"), prompts_(prompts), isCurrent_(std::move(isCurrent))
    {
        QFormLayout* form = addForm();
        const auto label = [](const char* name, const QString& text) {
            QLabel* label = makeLabel(text);
            label->setObjectName(name);
            return label;
        };
        form->addRow(label("lblCurrentPassword", "סיסמא נוכחית :"), current_);
        form->addRow(label("lblNewPassoword", "סיסמא חדשה :"), new_);
        form->addRow(label("lblRepeatNewPassword", "חזרה על סיסמא חדשה :"), repeated_);
        addOk("אישור", "cmdOk");
        addCancel();
        current_->setMinimumWidth(200);
        // Without a password the box stays open to typing, and only an empty one is right.
        (isCurrent_ ? current_ : new_)->setFocus();
    }

    QString newPassword() const { return new_->text(); }

    void accept() override
    {
        const QString typed = current_->text();
        if (isCurrent_ && typed.isEmpty())
            refuse("יש סיסמא במערכת, עליך לכותבה כדי לשנות לסיסמא חדשה ", current_);
        else if (isCurrent_ ? !isCurrent_(typed) : !typed.isEmpty())
            refuse("הסיסמא הנוכחית אינה נכונה", current_);
        else if (new_->text() != repeated_->text())
            refuse("הסיסמא החדשה אינה תואמת לחזרה עליה", new_);
        else
            Dialog::accept();
    }

private:
    void refuse(const QString& reason, QLineEdit* field)
    {
        // Like the question for a file's password, these boxes were never set to read from right to left.
        prompts_.show({.text = reason, .icon = Message::Icon::Warning, .readsLeftToRight = true});
        field->setFocus();
        field->selectAll();
    }

    Prompts& prompts_;
    PasswordCheck isCurrent_;
    QLineEdit* current_ = makePasswordBox("txtCurrentPassword");
    QLineEdit* new_ = makePasswordBox("txtNewPassword");
    QLineEdit* repeated_ = makePasswordBox("txtNewPasswordRepeat");
};

class ExistingPasswordDialog : public Dialog {
public:
    ExistingPasswordDialog(QWidget* parent, Prompts& prompts, PasswordCheck isRight)
        : Dialog(parent, "frmExistingPassword", "סיסמה"), prompts_(prompts), isRight_(std::move(isRight))
    {}

    QLineEdit* typed() const { return typed_; }

    void accept() override
    {
        if (!isRight_ || isRight_(typed_->text()))
            return Dialog::accept();
        prompts_.warn(u"הסיסמה שגויה"_s);
        typed_->setFocus();
    }

private:
    Prompts& prompts_;
    PasswordCheck isRight_;
    QLineEdit* typed_ = makePasswordBox("txtPassw");
};

} // namespace

std::optional<QString> askExistingPassword(QWidget* parent, Prompts& prompts, const QString& fileName,
                                           const PasswordCheck& isRight)
{
    ExistingPasswordDialog dialog(parent, prompts, isRight);
    QLabel* file = makeLabel(fileName, "heading");
    file->setObjectName("Label2");
    QLineEdit* typed = dialog.typed();
    typed->setMinimumWidth(260);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->addWidget(makeGlyphLabel("lock", theme::accent, 38), 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(makeLabel("הכנס סיסמה עבור הקובץ:"), 0, 1);
    grid->addWidget(file, 1, 1);
    grid->addWidget(typed, 2, 1);
    dialog.body()->addLayout(grid);
    dialog.addOk("אישור", "cmdOk");
    dialog.addCancel();
    return dialog.run() ? std::optional(typed->text()) : std::nullopt;
}

std::optional<QString> askNewPassword(QWidget* parent, Prompts& prompts, const PasswordCheck& isCurrent)
{
    PasswordDialog dialog(parent, prompts, isCurrent);
    return dialog.run() ? std::optional(dialog.newPassword()) : std::nullopt;
}

} // namespace pekova
