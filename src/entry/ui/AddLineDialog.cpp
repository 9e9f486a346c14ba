#include "entry/ui/AddLineDialog.h"

#include "core/DataFile.h"
#include "core/FileLock.h"
#include "core/Texts.h"
#include "entry/NewLines.h"
#include "entry/ui/BudgetDialogs.h"
#include "entry/ui/FieldSequence.h"
#include "entry/ui/LineFields.h"
#include "ledger/LedgerColumns.h"
#include "ledger/LineStore.h"
#include "platform/Folders.h"
#include "widgets/Dialog.h"
#include "widgets/KeyboardLayout.h"
#include "widgets/ScreenFit.h"
#include "widgets/Theme.h"

#include <QCloseEvent>
#include <QFile>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace pekova {
namespace {

/// What a box's own buttons take of its width.
int buttonsWidth(const QLineEdit& box)
{
    int width = 0;
    for (const QToolButton* button : box.findChildren<QToolButton*>())
        width += button->sizeHint().width();
    return width;
}

/// The least width at which the box shows the text whole, beside its own buttons.
int widthShowing(const QLineEdit& box, const QString& text)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = QRect(0, 0, 1000, box.height());
    const int frame =
        option.rect.width() - box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box).width();
    // The line edit keeps a margin of two pixels on either side of its text, which its cursor needs, and a gap
    // between the text and its buttons.
    constexpr int textMargins = 4;
    const int buttons = buttonsWidth(box);
    constexpr int buttonGap = 8;
    return box.fontMetrics().horizontalAdvance(text) + frame + textMargins + (buttons > 0 ? buttons + buttonGap : 0);
}

/// A box of the row, as wide as it is given, and the least width to which a screen too narrow for the row may take it.
struct RowBox {
    QLineEdit* box;
    int width;
    int least;
};

/// The boxes as high as the ledger's rows and in its cells' type, and as wide as its cells, in twips: narrower ones on
/// a screen of exactly 12,000 twips, and the details taking what the screen leaves. The type's button, the only one
/// of the row, takes its room within the type's box. Where the box's usual text needs more, it gets just that.
std::vector<RowBox> ledgerSizes(const LineFields& fields, int screenPixels)
{
    constexpr int twipsPerPixel = 15;
    const bool isNarrow = screenPixels * twipsPerPixel == 12000;
    struct Given {
        QLineEdit* box;
        int twips;
        QString usualText;
        /// Without a usual text: the least that a screen too narrow for the row leaves it.
        int leastPixels = 0;
    };
    const QString date = u"28/08/2028"_s;
    const QString amount = u"1,234,567.00"_s;
    // The reference may come down to its width on the narrow screen, the comment to that of the ledger's column.
    const Given given[] = {{fields.kind, 500, u"+12"_s},
                           {fields.date, 1120, date},
                           {fields.refDate, 1120, date},
                           {fields.confirm, isNarrow ? 1050 : 1350, {}, 1050 / twipsPerPixel},
                           {fields.details, 0, {}},
                           {fields.in, 1350, amount},
                           {fields.out, 1350, amount},
                           {fields.type, isNarrow ? 1500 : 3350, u"הוצאות לא מוגדר"_s},
                           {fields.comment, isNarrow ? 2500 : 3000, {}, ColumnLayout().width(LedgerColumn::Comment)}};
    std::vector<RowBox> boxes;
    int others = 0;
    for (const auto& [box, twips, usualText, leastPixels] : given) {
        QFont cell = box->font();
        cell.setPixelSize(ColumnLayout::fontPixels);
        box->setFont(cell);
        box->setFixedHeight(315 / twipsPerPixel);
        box->ensurePolished();
        const int stated = twips / twipsPerPixel;
        const int least = usualText.isEmpty() ? std::min(stated, leastPixels) : widthShowing(*box, usualText);
        boxes.push_back({box, std::max(stated, least), least});
        others += boxes.back().width;
    }
    // The details take what the screen leaves beside the others as they are, which may be wider than stated.
    constexpr int leastDetails = 2700 / twipsPerPixel;
    constexpr int margins = 2095 / twipsPerPixel;
    RowBox& details = boxes[4];
    details.width = std::max(leastDetails, screenPixels - margins - others);
    details.least = ColumnLayout::detailsOnANarrowScreen;
    return boxes;
}

/// Where the screen is too narrow for the row, each box gives up a share of the excess in proportion to what it has
/// beyond its least, so that the row keeps its order and every box its usual text.
void narrowBy(std::vector<RowBox>& boxes, int excess)
{
    int spare = 0;
    for (const RowBox& each : boxes)
        spare += each.width - each.least;
    if (spare <= 0)
        return;
    int left = std::min(excess, spare);
    const int taken = left;
    for (RowBox& each : boxes) {
        const int share = ((each.width - each.least) * taken + spare - 1) / spare;
        const int given = std::min(share, left);
        each.width -= given;
        left -= given;
    }
}

void giveWidths(const std::vector<RowBox>& boxes)
{
    for (const RowBox& each : boxes)
        each.box->setFixedWidth(each.width);
}

/// The line is written inside a transaction that only OK commits, so any other way out undoes it and its subtraction.
class AddLineDialog : public Dialog {
public:
    AddLineDialog(QWidget* parent, Services services, TargetFile& target, const OwnFile& own)
        : Dialog(parent, u"frmAddLine"_s, u"הוספת שורה"_s), services_(services), target_(target), own_(own),
          sequence_(this, services.prompts), fields_(services, sequence_, target.lists(),
                                                     {.kind = {.bareDigitOnly = true, .typedLength = 3},
                                                      .typeDeletionPicks = true,
                                                      .datesTakeOnlyDateKeys = true,
                                                      .pickerButtons = false}),
          row_(new QWidget)
    {
        // Only the window that opened it waits for it; the program's other windows stay usable.
        setWindowModality(Qt::WindowModal);
        row_->setLayout(makeFieldRow({{u"סיווג"_s, fields_.kind},
                                      {u"תאריך"_s, fields_.date},
                                      {u"ת.אסמכתא"_s, fields_.refDate},
                                      {u"אסמכתא"_s, fields_.confirm},
                                      {u"פירוט"_s, fields_.details},
                                      {u"הכנסה"_s, fields_.in},
                                      {u"הוצאה"_s, fields_.out},
                                      {u"סוג"_s, fields_.type},
                                      {u"הערה"_s, fields_.comment}}));
        // A lean frame lets the text stand whole in the ledger's height.
        theme::setLook(row_, "ledgerRow");
        const std::vector<RowBox> boxes = ledgerSizes(fields_, screen()->geometry().width());
        giveWidths(boxes);
        row_->layout()->setContentsMargins({});
        body()->addWidget(row_);
        body()->addStretch();
        QPushButton* subtract = addSideButton(u"cmdSubt"_s, u"הפחת מתקציב"_s, u"remove_circle"_s);
        addOk(u"אישור"_s, u"cmdOk"_s);
        addCancel();
        centreButtons();
        fitScreen(boxes);
        connect(subtract, &QPushButton::clicked, this,
                [this] { guarded(services_.prompts, [this] { subtractFromBudgetClicked(); }); });

        sequence_.setSelectsOnEntry(true);
        // The arrows leave a box by the caret's place in its text; a reference and the amounts are read as numbers.
        constexpr auto asText = FieldSequence::Arrows::LeaveAtTextEnds;
        constexpr auto asNumber = FieldSequence::Arrows::LeaveAtNumberEnds;
        sequence_.add(
            fields_.kind, [this] { return fields_.checkKind(); }, asText);
        // The arrows stay within a date, which is typed in pieces.
        sequence_.add(
            fields_.date, [this] { return checkDate(); }, FieldSequence::Arrows::MoveCaretOnly);
        sequence_.add(
            fields_.refDate, [this] { return fields_.checkDate(fields_.refDate); },
            FieldSequence::Arrows::MoveCaretOnly);
        sequence_.add(
            fields_.confirm, [this] { return LineFields::tidyText(fields_.confirm); }, asNumber);
        sequence_.add(
            fields_.details, [this] { return LineFields::tidyText(fields_.details); }, asText);
        sequence_.add(
            fields_.in, [this] { return fields_.checkAmount(Side::Income); }, asNumber);
        sequence_.add(
            fields_.out, [this] { return fields_.checkAmount(Side::Expense); }, asNumber);
        sequence_.add(fields_.type, {}, asText);
        sequence_.add(
            fields_.comment, [this] { return LineFields::tidyText(fields_.comment); }, asText);
        sequence_.setArrowJump(fields_.kind, Qt::Key_Right, fields_.type);
        sequence_.setArrowJump(fields_.confirm, Qt::Key_Right, fields_.date);
        // Dates stand at the left of their boxes, as the ledger's date columns do.
        for (DateBox* box : {fields_.date, fields_.refDate})
            box->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
        if (typesInEnglish(services.settings)) {
            for (QLineEdit* box : {fields_.details, fields_.comment}) {
                box->setLayoutDirection(Qt::LeftToRight);
                box->setAlignment(Qt::AlignLeft);
            }
        }
        fields_.kind->setFocus();
    }

    void accept() override
    {
        bool isAdded = false;
        const bool succeeded = guarded(services_.prompts, [&] {
            isAdded = validateAndAddNewLine();
            if (isAdded)
                change_->commit();
        });
        if (!succeeded) {
            change_.reset();
            row_->setEnabled(true);
        } else if (isAdded) {
            refindOwnResetLine();
            services_.prompts.inform(u"השורה התווספה"_s);
            Dialog::accept();
        }
    }

    /// Whether closing the window kept a line that was already written.
    bool keptOnClose() const { return keptOnClose_; }

protected:
    /// Only Cancel undoes a line that was written; closing the window keeps it, and its subtraction.
    void closeEvent(QCloseEvent* event) override
    {
        if (change_ && !keptOnClose_) {
            keptOnClose_ = guarded(services_.prompts, [&] { change_->commit(); });
            if (keptOnClose_)
                refindOwnResetLine();
        }
        Dialog::closeEvent(event);
    }

private:
    /// A screen too narrow for the row at its widths takes from its boxes what the dialog has beyond the screen.
    void fitScreen(std::vector<RowBox> boxes)
    {
        const int excess = sizeHint().width() - fittingSize(*this, sizeHint()).width();
        if (excess <= 0)
            return;
        narrowBy(boxes, excess);
        giveWidths(boxes);
        // The dialog is not shown yet, so its layouts learn of the new widths only when told.
        row_->layout()->invalidate();
        row_->updateGeometry();
        body()->invalidate();
    }

    /// The window's own reset line is found again after every added line, also one that went to another file.
    void refindOwnResetLine()
    {
        if (!target_.isOwn() && own_.file && own_.file->isWritable())
            guarded(services_.prompts, [&] { refindResetLine(*own_.file); });
    }

    bool checkDate()
    {
        if (!fields_.checkDate(fields_.date))
            return false;
        const OptionalDate typed = fields_.date->isBlank() && date_ ? services_.clock.today() : fields_.date->date();
        // Every leave of a date of history asks again; the review at OK does not ask about a date that was taken.
        const bool isKept = !typed || (typed == date_ && sequence_.isReviewing()) || typed > target_.resetDate() ||
                            services_.prompts.askYesNo(
                                u".השורה החדשה לא תהיה מאוחרת מתאריך האיפוס. עדכון זה עלול לעדכן נתוני היסטוריה"_s);
        if (isKept)
            date_ = typed;
        // A date of history that was given up shows the last one taken, and the user goes on.
        fields_.date->setDate(date_);
        return true;
    }

    bool validateAndAddNewLine()
    {
        if (change_)
            return true;
        if (!sequence_.checkAll())
            return false;
        Line line = fields_.line();
        if (!line.date)
            return sequence_.refuse(fields_.date, u"יש למלא תאריך"_s);
        if (line.kind && amountOf(line) > 0 && line.kind->side != sideOfAmount(line))
            return sequence_.refuse(fields_.kind, whyKindMisfits(*line.kind, sideOfAmount(line)));
        // A type whose name was deleted, and none picked in its place, gives way to the undefined type.
        if (fields_.type->text().trimmed().isEmpty())
            line.typeNum = Line::noType;
        line = withDefaults(line, sideOfAmount(line), target_.lists());
        fields_.show(line);

        auto change = std::make_unique<Savepoint>(target_.file());
        added_ = addLineFromDialog(target_.file(), services_.clock, line,
                                   target_.isOwn() ? PairingOf::OwnFile : PairingOf::OtherFile);
        change_ = std::move(change);
        row_->setEnabled(false);
        return true;
    }

    void subtractFromBudgetClicked()
    {
        if (!validateAndAddNewLine())
            return;
        Budget budget(target_.file(), services_.clock);
        const Line line = LineStore(target_.file(), services_.clock).find(added_).value();
        const Side side = sideOfAmount(line);
        if (line.linkTzefiId != 0) {
            showAssociatedBudget(this, budget.find(line.linkTzefiId), {});
        } else if (const auto chosen = chooseBudget(this, services_.prompts, budget.candidates(side), side)) {
            budget.subtract(added_, *chosen);
            services_.prompts.inform(u"השורה החדשה תופחת משורת התקציב שנבחרה לאחר אישורה"_s);
        }
    }

    Services services_;
    TargetFile& target_;
    const OwnFile& own_;
    FieldSequence sequence_;
    LineFields fields_;
    QWidget* row_;
    /// The last date that was accepted.
    OptionalDate date_;
    std::unique_ptr<Savepoint> change_;
    LineRef added_;
    bool keptOnClose_ = false;
};

} // namespace

bool showAddLineDialog(QWidget* parent, Services services, const QString& path, const OwnFile& own)
{
    const auto refuseLocked = [&] {
        services.prompts.warn(u"הקובץ : \n%1פתוח לקריאה בלבד ולא ניתן להוסיף שורה לקובץ זה"_s.arg(getFileTitle(path)));
        return false;
    };
    // A file that the window's open transaction holds, for a move or a transfer, is written only through that
    // transaction; the dialog's own writes would wait for it in vain.
    if (own.file && !isSameFile(path, own.path) && own.file->heldOpen(path))
        return refuseLocked();
    auto target = TargetFile::open(path, own, services.prompts);
    if (!target)
        return !isSameFile(path, own.path) && QFile::exists(lockPathOf(path)) ? refuseLocked() : false;
    setEditingLayout(services.settings);
    AddLineDialog dialog(parent, services, *target, own);
    return dialog.run() || dialog.keptOnClose();
}

} // namespace pekova
