#pragma once

#include "widgets/Buttons.h"

#include <QFrame>

class QLabel;

class QVBoxLayout;

namespace pekova {

/// The dark column of commands at the side of a window. Labels and tick boxes put into it turn light by themselves.
class TaskPane : public QFrame {
    Q_OBJECT

public:
    explicit TaskPane(const QString& name, QWidget* parent = nullptr);

    /// For anything else that goes into the column, and for the closing stretch.
    QVBoxLayout* column() const { return column_; }
    QLabel* addHeading(const QString& text);
    TaskpaneButton* addButton(const QString& name, const QString& caption, const QString& glyph,
                              TaskpaneButton::Variant variant = TaskpaneButton::Variant::Black);

private:
    QVBoxLayout* column_;
};

} // namespace pekova
