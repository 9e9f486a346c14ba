#include "classification/ui/TypePicker.h"

#include "classification/ui/TypeList.h"
#include "core/Prompts.h"
#include "widgets/Buttons.h"
#include "widgets/Fields.h"
#include "widgets/Keys.h"
#include "widgets/Theme.h"

#include <QBoxLayout>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScreen>

#include <utility>

namespace pekova {

namespace {

constexpr int dropDownRows = 10;
/// A list that shows all its rows has no scroll bar, and the drop-down is a little narrower than its field.
constexpr int narrowerWhenAllShown = 1;
constexpr int largeWidth = 402;
/// The larger window's list keeps this height, whatever a search leaves of it, with room below it.
constexpr int largeListHeight = 600;
constexpr int largeRoomBelow = 30;
/// The larger window opens in the middle of a double-click, whose end must not close it.
constexpr int largeArmingMilliseconds = 300;

/// The field's font; the larger window's list takes it at ten points.
QFont listFont(QFont font, bool isLarge)
{
    constexpr int largeListPoints = 10;
    if (isLarge)
        font.setPointSize(largeListPoints);
    return font;
}

/// Both forms are pop-ups, because only those hear of a click outside them.
class TypePicker : public QDialog {
public:
    enum class Form { DropDown, Large };
    static constexpr int wantsLargeForm = Accepted + 1;

    TypePicker(QWidget* anchor, const Classification& lists, Side side, Form form, bool arrowsAccept)
        : QDialog(anchor, Qt::Popup), anchor_(anchor), form_(form), arrowsAccept_(arrowsAccept),
          box_(named<QLineEdit>(u"txt"_s)),
          list_(new TypeList(lists, side, listFont(anchor->font(), form == Form::Large)))
    {
        setObjectName(form == Form::Large ? u"frmSelectTypeDialog"_s : u"frmSelectType"_s);
        // The click that closes the picker over its own cell would open it again.
        setAttribute(Qt::WA_NoMouseReplay);
        theme::setLook(this, "popup");
        layOut();

        box_->installEventFilter(this);
        connect(box_, &QLineEdit::textEdited, this, &TypePicker::search);
        connect(list_, &QListWidget::itemPressed, this, &TypePicker::showHighlightedName);
        connect(list_, &QListWidget::itemDoubleClicked, this, [this] { finish(Qt::Key_Return, {}); });
    }

    int run(int currentType, const QString& typed)
    {
        ensurePolished();
        place();
        list_->highlight(currentType);
        showHighlightedName();
        if (!typed.isEmpty()) {
            box_->setText(typed);
            search(typed);
        }
        box_->setFocus();
        age_.start();
        return exec();
    }

    const std::optional<TypeChoice>& choice() const { return choice_; }
    QString searchText() const { return box_->text(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            return handleKey(*static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::MouseButtonDblClick && form_ == Form::DropDown) {
            done(wantsLargeForm);
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // Once an accepting key has been pressed, only a key or a double-click ends the choice.
        if (!closesOnClickOutside_ && !rect().contains(event->position().toPoint())) {
            event->accept();
            return;
        }
        if (form_ == Form::DropDown || age_.hasExpired(largeArmingMilliseconds))
            QDialog::mousePressEvent(event);
    }

    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        if (const TypeRecord* type = list_->highlighted())
            list_->highlight(type->num);
    }

private:
    void layOut()
    {
        auto* column = new QVBoxLayout(this);
        const int margin = form_ == Form::Large ? theme::spacing : 2;
        column->setContentsMargins(margin, margin, margin, form_ == Form::Large ? largeRoomBelow : margin);
        column->setSpacing(margin);
        if (form_ == Form::Large) {
            setWindowTitle(u"בחר סוג"_s);
            auto* close = new NavButton(u"cmdClose"_s, u"close"_s, u"סגור"_s);
            connect(close, &QToolButton::clicked, this, &QDialog::reject);
            auto* caption = new QHBoxLayout;
            caption->addWidget(makeLabel(windowTitle(), "heading"), 1);
            caption->addWidget(close);
            column->addLayout(caption);
        }
        column->addWidget(box_);
        column->addWidget(list_, 1);
    }

    void place()
    {
        const QRect room = anchor_->screen()->availableGeometry();
        QRect area;
        if (form_ == Form::Large) {
            list_->setFixedHeight(largeListHeight);
            layout()->activate();
            // A screen too low for it shortens the list.
            list_->setFixedHeight(largeListHeight - std::max(0, sizeHint().height() - room.height()));
            layout()->activate();
            area.setSize({std::min(largeWidth, room.width()), sizeHint().height()});
            area.moveCenter(anchor_->window()->geometry().center());
        } else {
            list_->setFixedHeight(list_->heightForRows(dropDownRows));
            layout()->activate();
            const bool showsAll = list_->shownRows() <= dropDownRows;
            area.setSize({anchor_->width() - (showsAll ? narrowerWhenAllShown : 0), sizeHint().height()});
            area.moveTopRight(anchor_->mapToGlobal(anchor_->rect().bottomRight()));
            if (area.bottom() > room.bottom())
                area.moveBottom(anchor_->mapToGlobal(QPoint()).y());
        }
        setFixedSize(area.size());
        move(std::max(room.left(), std::min(area.left(), room.right() + 1 - area.width())),
             std::max(room.top(), std::min(area.top(), room.bottom() + 1 - area.height())));
    }

    void search(const QString& text)
    {
        if (std::exchange(ignoresNextEdit_, false))
            return;
        list_->narrowTo(text);
        const TypeRecord* type = list_->highlighted();
        if (type) {
            const QString start = text;
            box_->setText(type->name.startsWith(start, Qt::CaseInsensitive) ? type->name : QString::number(type->num));
            box_->setSelection(int(box_->text().size()), int(start.size() - box_->text().size()));
        }
        // With the end of the list gone, a caret left at the start of the text goes to its end.
        if (list_->isLastCategoryHidden() && box_->cursorPosition() == 0)
            box_->end(false);
        place();
    }

    void showHighlightedName()
    {
        if (const TypeRecord* type = list_->highlighted()) {
            box_->setText(type->name);
            box_->selectAll();
        }
    }

    bool handleKey(const QKeyEvent& event)
    {
        const Qt::Key key = event.key() == Qt::Key_Backtab ? Qt::Key_Tab : physicalKey(event);
        // Erasing a selected part searches nothing again: the highlighted type stays the choice.
        ignoresNextEdit_ = (key == Qt::Key_Backspace || key == Qt::Key_Delete) && box_->hasSelectedText();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            if (list_->moveHighlight(key == Qt::Key_Down ? 1 : -1))
                showHighlightedName();
            return true;
        }
        if (isAcceptingKey(key) || key == Qt::Key_Left || key == Qt::Key_Right)
            closesOnClickOutside_ = false;
        if (!isAcceptingKey(key))
            return false;
        finish(key, event.modifiers() & ~Qt::KeypadModifier);
        return true;
    }

    bool isAcceptingKey(Qt::Key key) const
    {
        if (key == Qt::Key_Left || key == Qt::Key_Right)
            return arrowsAccept_;
        return key == Qt::Key_Return || key == Qt::Key_Tab || key == Qt::Key_Insert ||
               (key >= Qt::Key_F1 && key <= Qt::Key_F12);
    }

    void finish(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        const TypeRecord* type = list_->highlighted();
        if (!type && !box_->text().isEmpty())
            return;
        choice_ = {type ? type->num : TypeChoice::none, key, modifiers};
        accept();
    }

    QWidget* anchor_;
    const Form form_;
    const bool arrowsAccept_;
    QLineEdit* box_;
    TypeList* list_;
    bool ignoresNextEdit_ = false;
    bool closesOnClickOutside_ = true;
    QElapsedTimer age_;
    std::optional<TypeChoice> choice_;
};

} // namespace

std::optional<TypeChoice> pickType(QWidget* anchor, Prompts& prompts, const Classification& lists, Side side,
                                   int currentType, const QString& typed, PickerUse use, std::optional<Side> blankSide)
{
    TypePicker dropDown(anchor, lists, side, TypePicker::Form::DropDown,
                        use == PickerUse::Searching || !typed.isEmpty());
    const bool wantsLarge = dropDown.run(currentType, typed) == TypePicker::wantsLargeForm;
    std::optional<TypeChoice> choice = dropDown.choice();
    QString search = dropDown.searchText();
    if (wantsLarge) {
        TypePicker large(anchor, lists, side, TypePicker::Form::Large, true);
        large.run(currentType, {});
        choice = large.choice();
        // The editors read the drop-down's box, which stays behind the larger window; the search windows that window's.
        if (use == PickerUse::Searching)
            search = large.searchText();
    }
    // Left without a type, a blank search gives the side's undefined type; a text names none, in a diagnostic box of
    // its own.
    if (choice && choice->typeNum == TypeChoice::none) {
        if (search.trimmed().isEmpty())
            choice->typeNum = lists.undefinedType(blankSide.value_or(side));
        else
            prompts.show({.text = u"wrong type num"_s, .icon = Message::Icon::None, .title = u" "_s});
    }
    return choice;
}

} // namespace pekova
