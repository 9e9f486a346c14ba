#include "entry/ui/TransferDialog.h"

#include "core/FileLock.h"
#include "core/Texts.h"
#include "entry/NewLines.h"
#include "entry/ui/FieldSequence.h"
#include "entry/ui/LineFields.h"
#include "entry/ui/TransferGrid.h"
#include "ledger/LedgerSession.h"
#include "platform/Folders.h"
#include "widgets/Buttons.h"
#include "widgets/Choosers.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QShortcut>

namespace pekova {
namespace {

/// One end of the transfer: its file, and the line that goes there.
struct Account {
    Account(Services services, FieldSequence& sequence, Side lineSide)
        : side(lineSide), index(side == Side::Expense ? 0 : 1), role(side == Side::Expense ? u"מקור"_s : u"יעד"_s),
          detailPrefix(side == Side::Expense ? u"העברה מ: "_s : u"העברה ל: "_s),
          // Kinds are shown as in the ledger's grid, the number before its sign.
          fields(services, sequence, lists,
                 {.kind = {.signFirst = false},
                  .cutsLongTexts = true,
                  .typeChoiceMovesOn = false,
                  .datesTakeOnlyDateKeys = true}),
          title(named<QFrame>(u"frameTitle%1"_s.arg(index)))
    {}

    AmountBox* amount() const { return fields.amountBox(side); }
    QString fileTitle() const { return target ? getFileTitle(target->path()) : QString(); }
    /// The cells of its line, in the grid's order of columns.
    TransferGrid::Cells cells() const
    {
        return {fields.kind, fields.date, fields.confirm, fields.refDate, fields.details,
                fields.in,   fields.out,  fields.type,    fields.comment};
    }

    const Side side;
    const int index;
    const QString role;
    /// How the other line names this file.
    const QString detailPrefix;
    /// Whether a kind of its line was taken on leaving the kind's cell.
    bool isKindTaken = false;
    /// Shared while both ends name the same file, which can be locked only once.
    std::shared_ptr<TargetFile> target;
    Classification lists;
    LineFields fields;
    /// The title row of its line, with its file.
    QFrame* const title;
    QLineEdit* fileName = named<QLineEdit>(u"TxtFileName"_s);
    QPushButton* browse = makeButton(u"cmdBrowse"_s, u"עיון..."_s, u"folder_open"_s);
};

class TransferDialog : public Dialog {
public:
    TransferDialog(QWidget* parent, Services services, OwnFile own)
        : Dialog(parent, u"frmTransfer"_s, u"העברה מחשבון לחשבון"_s), services_(services), own_(std::move(own)),
          sequence_(this, services.prompts), source_(services, sequence_, Side::Expense),
          target_(services, sequence_, Side::Income)
    {
        makeTitle(source_, u"העברה מחשבון:"_s);
        makeTitle(target_, u"העברה לחשבון:"_s);
        grid_ = new TransferGrid({u"סיווג"_s, u"תאריך"_s, u"אסמכתא"_s, u"תאריך אסמכתא"_s, u"פירוט"_s, u"הכנסה"_s,
                                  u"הוצאה"_s, u"סוג"_s, u"הערה"_s},
                                 {source_.title, target_.title});
        for (Account* account : {&source_, &target_}) {
            grid_->setLine(account->index, account->cells());
            startLine(*account);
        }
        for (Account* account : {&source_, &target_})
            connectFields(*account);
        // The grid sees a key before the sequence: Enter on a cell opens it, rather than moving on.
        grid_->watchCells();
        body()->addWidget(grid_);
        body()->addStretch();
        ok_ = addOk(u"אישור"_s, u"cmdOk"_s);
        addCancel();
        centreButtons();
        enableOk();
        source_.fields.kind->setFocus();
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (grid_->isCell(now))
                lastCell_ = static_cast<QLineEdit*>(now);
        });
        // As wide as the screen, less a margin, so that the details and the comments have room.
        if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
            resize(std::max(screen->availableGeometry().width() - 60, sizeHint().width()), sizeHint().height());
    }

    /// One of the two lines went into the caller's own file.
    bool wroteOwnFile() const { return wroteOwnFile_; }

    void accept() override
    {
        if (!sequence_.checkAll() || !isComplete())
            return;
        if (source_.target == target_.target)
            return services_.prompts.warn(u"קובץ המקור הוא גם קובץ היעד"_s);
        if (!isAfterReset(source_) || !isAfterReset(target_))
            return;
        if (guarded(services_.prompts, [this] {
                writeTransfer(services_.clock, source_.target->file(), source_.fields.line(), target_.target->file(),
                              target_.fields.line(), source_.target->opened(), target_.target->opened());
            })) {
            wroteOwnFile_ = source_.target->isOwn() || target_.target->isOwn();
            services_.prompts.show({.text = u"בוצע בהצלחה"_s, .title = u"העברה"_s});
            Dialog::accept();
        }
    }

protected:
    /// Tab walks the two lines as one row of boxes, from the source's into the target's, and stops at either end.
    bool focusNextPrevChild(bool next) override
    {
        if (focusWidget() == (next ? target_.fields.comment : source_.fields.kind))
            return true;
        return Dialog::focusNextPrevChild(next);
    }

private:
    Account& otherThan(const Account& account) { return &account == &source_ ? target_ : source_; }

    void makeTitle(Account& account, const QString& caption)
    {
        theme::setLook(account.title, "gridBand");
        connect(account.browse, &QPushButton::clicked, this, [this, &account] { chooseFile(account); });
        QLabel* label = makeLabel(caption, "heading");
        label->setObjectName(u"lblTransfer"_s);
        // Both titles as wide, so that the two files stand one above the other.
        label->setMinimumWidth(120);
        account.fileName->setReadOnly(true);
        account.fileName->setFocusPolicy(Qt::NoFocus);
        account.fileName->setFixedWidth(320);

        auto* row = new QHBoxLayout(account.title);
        row->setContentsMargins(theme::spacing, 2, theme::spacing, 2);
        row->addWidget(label);
        row->addWidget(account.fileName);
        row->addWidget(account.browse);
        row->addStretch();
    }

    void startLine(Account& account)
    {
        account.fields.setKind(Kind{account.side, 0});
        account.fileName->clear();
        // The other side's amount stays 0: the cursor may stand there, but it takes no typing.
        AmountBox* fixedZero = account.fields.amountBox(otherThan(account).side);
        fixedZero->setAmount(0);
        fixedZero->setReadOnly(true);
    }

    void connectFields(Account& account)
    {
        LineFields& fields = account.fields;
        LineFields& mirror = otherThan(account).fields;
        const auto add = [&](QLineEdit* field, QLineEdit* sameColumn, const FieldSequence::Check& check) {
            // Left and Right walk the boxes as they walk the cells of a row.
            sequence_.add(field, check, FieldSequence::Arrows::LeaveAtOnce);
            // The type changes only by its picker, and the other side's amount not at all.
            if (field != fields.type && !field->isReadOnly())
                sequence_.setRevertsOnEscape(field);
            const Qt::Key towardsOther = &account == &source_ ? Qt::Key_Down : Qt::Key_Up;
            new QShortcut(
                towardsOther, field, field, [=] { sameColumn->setFocus(Qt::TabFocusReason); }, Qt::WidgetShortcut);
        };
        add(fields.kind, mirror.kind, [this, &account] { return checkKind(account); });
        // OK is worked out again when a date or an amount is left, not while it is typed.
        add(fields.date, mirror.date, [this, &fields] { return enablingOk(checkDate(fields)); });
        add(fields.confirm, mirror.confirm,
            [&fields] { return fields.tidyText(fields.confirm, LedgerColumn::Confirm); });
        add(fields.refDate, mirror.refDate, [&fields, &mirror] {
            const bool isValid = fields.checkDate(fields.refDate);
            if (isValid)
                mirror.refDate->setDate(fields.refDate->date());
            else
                fields.refDate->setDate(mirror.refDate->date());
            return isValid;
        });
        add(fields.details, mirror.details,
            [&fields] { return fields.tidyText(fields.details, LedgerColumn::Details); });
        for (Side side : {Side::Income, Side::Expense}) {
            AmountBox* box = fields.amountBox(side);
            if (box == account.amount())
                add(box, mirror.amountBox(side), [this, &account] { return enablingOk(checkAmount(account)); });
            else
                add(box, mirror.amountBox(side), {});
        }
        // A type that was just chosen may show its category; once its cell is left, its own name.
        add(fields.type, mirror.type, [&fields] {
            fields.type->setTypeNum(fields.type->typeNum());
            return true;
        });
        add(fields.comment, mirror.comment,
            [&fields] { return fields.tidyText(fields.comment, LedgerColumn::Comment); });

        connect(fields.type, &TypeBox::picked, this, [this, &account](const TypeChoice& choice) {
            if (focusWidget() == account.fields.type && isCategPrefixOn(services_.settings))
                account.fields.type->setText(account.lists.typeText(choice.typeNum, true));
        });
        fields.kind->setPickCheck([this, &account](Kind kind) { return fits(kind, account); });
        // A kind that was picked and taken moves the cursor on to the date.
        connect(fields.kind, &KindBox::picked, this, [&fields](Kind kind) {
            if (fields.line().kind == kind)
                fields.date->setFocus(Qt::TabFocusReason);
        });
        // Until its file is chosen, an end has no lists to pick from; nor has a file that lacks them.
        fields.kind->setOpenCheck([this, &account] {
            return (account.target && !account.lists.kinds.empty()) ||
                   sequence_.refuse(account.fields.kind, u"לא ניתן לשנות סיווג לפני שנבחר קובץ"_s);
        });
        fields.type->setOpenCheck([this, &account] {
            return (account.target && !account.lists.types.empty()) ||
                   sequence_.refuse(account.fields.type, u"לא ניתן לשנות סוג לפני שנבחר קובץ"_s);
        });
    }

    void chooseFile(Account& account)
    {
        const auto path =
            chooseFileToOpen(this, {.title = u"בחר קובץ %1:"_s.arg(account.role),
                                    .start = account.target ? account.target->path() : services_.settings.dataFolder(),
                                    .defaultSuffix = u"qdlx"_s});
        const auto holds = [&](const Account& each) { return each.target && isSameFile(each.target->path(), *path); };
        if (!path)
            return;
        if (holds(account))
            return backToGrid();
        Account& other = otherThan(account);
        const std::shared_ptr<TargetFile> chosen =
            holds(other)
                ? other.target
                : TargetFile::open(*path, own_, services_.prompts, account.side == Side::Expense ? u"0"_s : u"1"_s);
        if (!chosen) {
            // A file that another holds leaves the end as it was. One that was reached, and then refused, as when
            // the user gave up its password, has already taken the end's place.
            if (!QFile::exists(lockPathOf(*path)))
                leaveWithoutFile(account);
            return;
        }

        const QString otherDetail = other.fields.details->text().trimmed();
        const bool isDefaultDetail =
            otherDetail.isEmpty() || otherDetail == fixQuotes(account.detailPrefix + account.fileTitle());
        account.target = chosen;
        account.lists = chosen->lists();
        account.fileName->setText(account.fileTitle());
        if (isDefaultDetail)
            other.fields.details->setText(fixQuotes(account.detailPrefix + account.fileTitle()));

        LineFields& fields = account.fields;
        fields.setKind(fields.kind->kind().value_or(Kind{account.side, 0}));
        fields.type->setTypeNum(account.lists.undefinedType(account.side));
        enableOk();
        backToGrid();
    }

    /// The cursor goes back to the cell that it stood on. The window gets the focus back from the file chooser only
    /// later, as a reason that would not select the text.
    void backToGrid()
    {
        lastCell_->setFocus(Qt::TabFocusReason);
        lastCell_->selectAll();
    }

    void leaveWithoutFile(Account& account)
    {
        account.target.reset();
        account.lists = {};
        account.fields.type->setTypeNum(std::nullopt);
        account.fileName->clear();
        enableOk();
    }

    bool fits(Kind kind, const Account& account)
    {
        if (kind.side != account.side)
            services_.prompts.warn(whyKindMisfits(kind, account.side));
        return kind.side == account.side;
    }

    bool checkKind(Account& account)
    {
        LineFields& fields = account.fields;
        const QString text = fields.kind->text().trimmed();
        // Emptied before a kind was taken, the kind stays empty, and the undefined one is written.
        if (text.isEmpty() && !account.isKindTaken)
            return true;
        const Kind undefined{account.side, 0};
        auto typed = text.isEmpty() ? undefined : Kind::parse(text);
        if (!typed)
            typed = Kind::parse(QString(u'+' + text));
        bool isValid = !typed || fits(*typed, account);
        if (isValid && typed != undefined && !fields.kind->kind())
            isValid = sequence_.refuse(fields.kind, u"הערך בסיווג אינו תואם את הרשימה"_s);
        // A refused kind gives back the one last taken; before the first, the cell is left empty.
        fields.setKind(isValid ? typed : account.isKindTaken ? fields.line().kind : std::nullopt);
        // A kind is taken when its cell is left for another, as after a pick; not when a file is chosen.
        account.isKindTaken = account.isKindTaken || (isValid && grid_->isCell(focusWidget()));
        return isValid;
    }

    bool checkDate(LineFields& fields)
    {
        const bool isValid = fields.checkDate(fields.date);
        if (isValid)
            date_ = fields.date->isBlank() && date_ ? services_.clock.today() : fields.date->date();
        for (Account* account : {&source_, &target_})
            account->fields.date->setDate(date_);
        return isValid;
    }

    bool checkAmount(Account& account)
    {
        AmountBox* box = account.amount();
        AmountBox* mirror = otherThan(account).amount();
        if (box->isBlank() && mirror->isBlank())
            return true;
        // An emptied amount is 0 on both lines, so that the two sides of a transfer never differ.
        const auto amount = box->isBlank() ? 0 : box->amount();
        if (!amount) {
            if (mirror->amount().value_or(0) != 0)
                box->setAmount(mirror->amount());
            return sequence_.refuse(box, account.side == Side::Income ? u"הערך בטור ההכנסה אינו מספר"_s
                                                                      : u"הערך בטור ההוצאה אינו מספר"_s);
        }
        box->setAmount(amount);
        mirror->setAmount(amount);
        return true;
    }

    bool isAfterReset(const Account& account)
    {
        const OptionalDate resetDate = account.target->resetDate();
        if (date_ > resetDate)
            return true;
        // The cursor stands on the date that is refused while the message names it.
        account.fields.date->setFocus(Qt::TabFocusReason);
        return sequence_.refuse(account.fields.date, u"יש למלא תאריך מאוחר מתאריך האיפוס של קובץ ה%1:\n%2"_s.arg(
                                                         account.role, formatDate(resetDate)));
    }

    /// Both files, a date and an amount.
    bool isComplete() const
    {
        return source_.target && target_.target && (source_.fields.date->date() || target_.fields.date->date()) &&
               (source_.amount()->amount() || target_.amount()->amount());
    }

    void enableOk() { ok_->setEnabled(isComplete()); }
    bool enablingOk(bool isChecked)
    {
        enableOk();
        return isChecked;
    }

    Services services_;
    OwnFile own_;
    FieldSequence sequence_;
    Account source_;
    Account target_;
    /// The last date that was accepted.
    OptionalDate date_;
    TransferGrid* grid_ = nullptr;
    /// The cell that the cursor last stood on.
    QLineEdit* lastCell_ = source_.fields.kind;
    QPushButton* ok_ = nullptr;
    bool wroteOwnFile_ = false;
};

} // namespace

bool showTransferDialog(QWidget* parent, Services services, const OwnFile& own)
{
    TransferDialog dialog(parent, services, own);
    if (!dialog.run())
        return false;
    // The window's ledger is read again before the caller brings its own view up to date.
    if (dialog.wroteOwnFile() && own.refresh)
        own.refresh();
    return true;
}

} // namespace pekova
