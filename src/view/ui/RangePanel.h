#pragma once

#include "core/Prompts.h"
#include "view/FilterCriteria.h"

#include <QWidget>

#include <array>
#include <map>

class QButtonGroup;
class QGridLayout;
class QLineEdit;

namespace pekova {

/// The boxes of a range panel, of which the last two share a row.
enum class RangeBox { From, To, Exactly, BetweenFrom, BetweenTo };

/// What a range panel needs to know about its values.
template <typename Value>
struct RangeEditor {
    std::function<QLineEdit*(const QString& name, RangeBox which)> makeBox;
    /// Empty for a text that is no such value.
    std::function<std::optional<Value>(const QLineEdit&)> read;
    std::function<QString(Value)> format;
    QString exactlyCaption;
    QString invalid;
    QString missingFrom;
    QString missingTo;
    QString missingExactly;
    QString reversed;
    bool emptiesInvalidText = false;
    /// Only the chosen row is enabled, and choosing another empties all the boxes. The captions then stand apart from
    /// the options, named as given (from, to, exactly, between and the "ל:" between the two boxes); a click on one of
    /// the first three goes to its box while that is enabled, and the between row's captions do not answer clicks.
    bool isExclusive = false;
    std::array<QString, 5> captionNames;
    bool isBetweenOnly = false;
};

/// From, up to, exactly or between: a row for each, chosen by its option or by entering its box.
template <typename Value>
class RangePanel : public QWidget {
public:
    RangePanel(Prompts& prompts, RangeEditor<Value> editor);

    QLineEdit& box(RangeBox which) const { return *boxes_[static_cast<size_t>(which)]; }
    /// Puts a widget at the end of the first row.
    void addBesideFrom(QWidget* widget);
    /// Chooses the row that fits and gives its box the focus. Open bounds choose none.
    void setBounds(const Bounds<Value>& bounds);
    /// Empty when the chosen row is not filled in well, which the user was told.
    std::optional<Bounds<Value>> checkedBounds();
    bool isChosenRowEmpty() const;
    /// Back to no row and no text.
    void clear();
    /// Every row can be chosen again; the boxes keep their texts and the chosen row stays chosen.
    void enableAllRows();

    /// Is called when the user chooses a row.
    std::function<void()> rowChosen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addRow(RangeBox first, const QString& name, const QString& caption);
    /// A row goes by its first box. With none chosen, it is the between row.
    RangeBox chosenRow() const;
    void chooseRow(RangeBox row);
    void optionClicked(RangeBox row);
    void tidy(QLineEdit& box);
    /// What was typed into the box, though its text now shows it tidied.
    std::optional<Value> valueIn(const QLineEdit& box) const;
    std::optional<Value> require(QLineEdit& box, const QString& missing);

    Prompts& prompts_;
    const RangeEditor<Value> editor_;
    std::vector<QLineEdit*> boxes_;
    QButtonGroup* options_;
    QGridLayout* grid_;
    QWidget* betweenLabel_;
    /// The captions that stand apart from their options, by their rows.
    std::map<const QObject*, RangeBox> captions_;
    std::optional<RangeBox> row_;
    /// The text that tidying gave each box, and the value that was typed there.
    std::map<const QLineEdit*, std::pair<QString, Value>> typed_;
};

extern template class RangePanel<QDate>;
extern template class RangePanel<double>;

} // namespace pekova
