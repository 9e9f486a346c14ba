#pragma once

#include <QFrame>

class QAbstractButton;
class QHBoxLayout;

namespace pekova {

class CommandTable;

/// The task pane of the main window: a row of the commands that are needed all the time.
class TaskBar : public QFrame {
public:
    explicit TaskBar(CommandTable& commands);

private:
    void add(QAbstractButton* button);

    CommandTable& commands_;
    QHBoxLayout* row_;
};

} // namespace pekova
