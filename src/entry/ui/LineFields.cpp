#include "entry/ui/LineFields.h"

#include "core/Amounts.h"
#include "core/Texts.h"
#include "entry/NewLines.h"
#include "entry/ui/FieldSequence.h"
#include "ledger/Budget.h"
#include "ledger/FieldChange.h"
#include "widgets/Fields.h"

#include <QGridLayout>

namespace pekova {
namespace {

QLineEdit* makeTextBox(const QString& name, bool cutsLongTexts)
{
    auto* box = named<QLineEdit>(name);
    if (!cutsLongTexts)
        box->setMaxLength(longestText);
    return box;
}

KindBox::Options kindOptions(const LineFields::Options& options)
{
    KindBox::Options kind = options.kind;
    kind.pickerButton = options.pickerButtons;
    return kind;
}

DateBox* makeLineDateBox(Services services, const QString& name, const LineFields::Options& options)
{
    return makeEntryDateBox(services, name, options.datesTakeOnlyDateKeys, options.datesFocusShortYear,
                            options.pickerButtons);
}

Side opposite(Side side)
{
    return side == Side::Income ? Side::Expense : Side::Income;
}

} // namespace

DateBox* makeEntryDateBox(Services services, const QString& name, bool takesOnlyDateKeys, bool focusShowsShortYear,
                          bool calendarButton)
{
    return new DateBox(services, name,
                       {.onEnter = DateBoxOptions::Enter::Nothing,
                        .calendarButton = calendarButton,
                        .completesYear = true,
                        .focusShowsShortYear = focusShowsShortYear,
                        .takesOnlyDateKeys = takesOnlyDateKeys});
}

QGridLayout* makeFieldRow(std::initializer_list<FieldColumn> columns)
{
    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    for (int index = 0; const FieldColumn& column : columns) {
        grid->addWidget(makeLabel(column.caption, "muted"), 0, index);
        grid->addWidget(column.field, 1, index);
        if (column.width > 0) {
            column.field->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            grid->setColumnMinimumWidth(index, column.width);
        }
        grid->setColumnStretch(index++, column.stretch);
    }
    return grid;
}

LineFields::LineFields(Services services, FieldSequence& sequence, const Classification& lists, const Options& options)
    : kind(new KindBox(u"txtKind"_s, lists, kindOptions(options))),
      date(makeLineDateBox(services, options.dateName, options)),
      refDate(makeLineDateBox(services, options.refDateName, options)),
      confirm(makeTextBox(u"txtConfirm"_s, options.cutsLongTexts)),
      details(makeTextBox(u"txtDetails"_s, options.cutsLongTexts)),
      in(new AmountBox(services, u"txtIn"_s, {.calculatorButton = options.pickerButtons})),
      out(new AmountBox(services, u"txtOut"_s, {.calculatorButton = options.pickerButtons})),
      type(new TypeBox(u"txtMyType"_s, services.prompts, lists,
                       {.withCategory = options.typeWithCategory, .deletionPicks = options.typeDeletionPicks})),
      comment(makeTextBox(u"txtComment"_s, options.cutsLongTexts)), services_(services), sequence_(sequence),
      lists_(lists), amountFillsKind_(options.amountFillsKind), typeChoiceMovesOn_(options.typeChoiceMovesOn)
{
    kind->setPickCheck([this](Kind picked) { return acceptsPicked(picked); });
    // A picked kind gives a type whose name was deleted the undefined type of the kind's side.
    connect(kind, &KindBox::picked, this, [this] {
        if (sequence_.check(kind) && kind_ && type->text().trimmed().isEmpty())
            type->setTypeNum(lists_.undefinedType(kind_->side));
    });
    for (DateBox* box : {date, refDate})
        connect(box, &DateBox::datePicked, this, [this, box] { sequence_.check(box); });
    for (AmountBox* box : {in, out})
        connect(box, &AmountBox::calculated, this, [this, box] { sequence_.check(box); });
    connect(type, &TypeBox::aboutToPick, this, [this] { type->setSide(sideOfTypes()); });
    connect(type, &TypeBox::picked, this, [this](const TypeChoice& choice) {
        if (!kind_ && amountFillsKind_)
            setKind(Kind{sideOfTypes(), 0});
        if (typeChoiceMovesOn_ || choice.key != Qt::Key_Return)
            sequence_.leaveBy(type, choice.key);
    });
}

Line LineFields::line() const
{
    return {.kind = kind_,
            .date = date->date(),
            .refDate = refDate->date(),
            .confirm = confirm->text(),
            .detail = details->text(),
            .comment = comment->text(),
            .in = in->amount().value_or(0),
            .out = out->amount().value_or(0),
            .typeNum = type->typeNum().value_or(Line::noType)};
}

void LineFields::show(const Line& line)
{
    const auto unlessBlank = [](const QString& text) { return text == u" " ? QString() : text; };
    setKind(line.kind);
    date->setDate(line.date);
    refDate->setDate(line.refDate);
    confirm->setText(unlessBlank(line.confirm));
    details->setText(unlessBlank(line.detail));
    comment->setText(unlessBlank(line.comment));
    in->setAmount(line.in);
    out->setAmount(line.out);
    decidingAmount_ = {sideOfAmount(line), roundAmount(amountOf(line))};
    type->setTypeNum(line.typeNum == Line::noType ? std::nullopt : std::optional(line.typeNum));
}

void LineFields::setKind(std::optional<Kind> newKind)
{
    kind_ = newKind;
    kind->setKind(newKind);
}

bool LineFields::checkKind()
{
    const QString typed = kind->text().trimmed();
    if (typed.isEmpty() && !kind_)
        return true;
    if (kind_ && Kind::parse(typed) == kind_)
        return true;
    const auto known = typed.isEmpty() ? Kind{line().in != 0 ? Side::Income : Side::Expense, 0} : kind->kind();
    if (!known) {
        // The box shows what the typed number was taken for, sign and all.
        if (const auto typedKind = kind->typedKind())
            kind->setKind(typedKind);
        return sequence_.refuse(kind, u"הערך בסיווג אינו תואם את הרשימה"_s);
    }
    setKind(known);
    fitTypeTo(known->side);
    return true;
}

bool LineFields::checkAmount(Side side)
{
    AmountBox* box = amountBox(side);
    if (box->isBlank())
        return true;
    const auto amount = box->amount();
    if (!amount) {
        return sequence_.refuse(box, side == Side::Income ? u"המספר בשדה ההכנסה אינו חוקי"_s
                                                          : u"המספר בשדה ההוצאה אינו חוקי"_s);
    }
    box->setAmount(amount);
    // Each time it is left, an amount decides the side. At OK only a new one does: a kind of the other side that was
    // typed after it is refused there.
    const std::pair decided(side, box->amount().value_or(0));
    if (decided.second == 0 || (std::exchange(decidingAmount_, decided) == decided && sequence_.isReviewing()))
        return true;
    amountBox(opposite(side))->setAmount(0);
    if (kind_ || amountFillsKind_)
        setKind(Kind{side, kind_ ? kind_->number : 0});
    fitTypeTo(side);
    // The type's name shows again, also where it was deleted.
    type->setTypeNum(type->typeNum());
    return true;
}

bool LineFields::checkDate(DateBox* box, const QString& message)
{
    if (box->isBlank() || box->date()) {
        box->setDate(box->date());
        return true;
    }
    // The message names what was typed, which is then taken away.
    sequence_.refuse(box, message);
    box->clear();
    return false;
}

bool LineFields::tidyText(QLineEdit* box)
{
    if (box->text().contains(u'\''))
        box->setText(fixQuotes(box->text()));
    return true;
}

bool LineFields::tidyText(QLineEdit* box, LedgerColumn column)
{
    QString text = fixQuotes(box->text());
    cutLongText(text, column, services_.prompts);
    if (text != box->text())
        box->setText(text);
    return true;
}

bool LineFields::acceptsPicked(Kind picked)
{
    const Side other = opposite(picked.side);
    if (amountBox(other)->amount().value_or(0) <= 0)
        return true;
    services_.prompts.warn(whyKindMisfits(picked, other));
    return false;
}

void LineFields::fitTypeTo(Side side)
{
    if (sideOfType(line().typeNum) != side)
        type->setTypeNum(lists_.undefinedType(side));
}

Side LineFields::sideOfTypes() const
{
    const Line typed = line();
    const bool isIncome = typed.out == 0 && (typed.in != 0 || !kind_ || kind_->isIncome());
    return sideOfType(typed.typeNum).value_or(isIncome ? Side::Income : Side::Expense);
}

} // namespace pekova
