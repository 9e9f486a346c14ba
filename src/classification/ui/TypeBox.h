#pragma once

#include "classification/ui/TypePicker.h"

#include <QLineEdit>

namespace pekova {

/// A field that shows a type's name. A click or a typed character opens the type picker.
class TypeBox : public QLineEdit {
    Q_OBJECT

public:
    struct Options {
        /// Shows the category's name before the type's.
        bool withCategory = false;
        PickerUse use = PickerUse::Editing;
        /// F12, Delete and Backspace open the picker too. What they delete stays deleted unless a type is picked, and
        /// keys that type no character do nothing but leave the box or move its caret by the arrows.
        bool deletionPicks = false;
    };

    /// The prompts and the lists must outlive the box.
    TypeBox(const QString& name, Prompts& prompts, const Classification& lists, Options options,
            QWidget* parent = nullptr);

    /// The side whose types are offered.
    void setSide(Side side) { side_ = side; }
    std::optional<int> typeNum() const { return typeNum_; }
    void setTypeNum(std::optional<int> typeNum);
    /// Is asked before the picker opens. When it refuses, having told the user why, none opens.
    void setOpenCheck(std::function<bool()> mayOpen) { mayOpen_ = std::move(mayOpen); }
    void pick(const QString& typed = {});

signals:
    /// The moment to set the side, or to put the box's window in order.
    void aboutToPick();
    void picked(const pekova::TypeChoice& choice);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Prompts* prompts_;
    const Classification* lists_;
    const Options options_;
    Side side_ = Side::Expense;
    std::optional<int> typeNum_;
    std::function<bool()> mayOpen_;
    bool isDeleting_ = false;
};

} // namespace pekova
