#pragma once

#include <QObject>

#include <functional>
#include <map>
#include <vector>

class QKeyEvent;
class QLineEdit;

namespace pekova {

class Prompts;

/// The fields of a form in the order in which Enter, and an arrow at the edge of a text, walk them. A field is checked
/// when it is left, and keeps the focus while it is wrong.
class FieldSequence : public QObject {
public:
    /// Tells the user what is wrong. It runs again and again on a field that did not change.
    using Check = std::function<bool()>;

    /// Whether Left and Right go on to the next field: where the caret cannot move on, never, or always, as the cells
    /// of a grid do; then they stop at the first and the last field. By the caret's place in the text: Left at the end
    /// and Right at the start, as a text is read, or Left at the start and Right at the end, as a number is read.
    enum class Arrows { LeaveAtEdge, MoveCaretOnly, LeaveAtOnce, LeaveAtTextEnds, LeaveAtNumberEnds };

    FieldSequence(QWidget* window, Prompts& prompts);

    void add(QWidget* field, Check check = {}, Arrows arrows = Arrows::LeaveAtEdge);
    /// An arrow at the edge of `from` goes to `to` rather than to the neighbour.
    void setArrowJump(QWidget* from, int key, QWidget* to) { jumps_[{from, key}] = to; }
    /// Escape in the box, once its text was changed, gives it back the text that it had when it was entered, and the
    /// window stays. Unchanged, Escape is the window's.
    void setRevertsOnEscape(QLineEdit* box);
    /// Enter in the last field goes back to the first, rather than nowhere.
    void setWraps(bool wraps) { wraps_ = wraps; }
    /// Entering a box, also by a click, selects its whole text.
    void setSelectsOnEntry(bool selects) { selectsOnEntry_ = selects; }
    bool check(QWidget* field);
    /// The fields that were last typed in come first, because they decide about the others.
    bool checkAll();
    /// While checkAll() goes over the fields that are not being left.
    bool isReviewing() const { return isReviewing_; }
    /// Tells the user and sends the focus to the field. Always false.
    bool refuse(QWidget* field, const QString& message);
    /// Acts on a key that ended a picker of the field.
    void leaveBy(QWidget* field, int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        QWidget* widget;
        Check check;
        Arrows arrows;
    };

    bool takeKey(QWidget* field, QKeyEvent* event);
    void move(QWidget* from, int step);
    bool checkLeftField();

    QWidget* window_;
    Prompts& prompts_;
    std::vector<Field> fields_;
    std::map<std::pair<QWidget*, int>, QWidget*> jumps_;
    std::map<QLineEdit*, QString> textsOnEntry_;
    QWidget* left_ = nullptr;
    bool wraps_ = false;
    bool selectsOnEntry_ = false;
    bool isReviewing_ = false;
    bool isBusy_ = false;
};

} // namespace pekova
