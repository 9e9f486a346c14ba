#pragma once

#include <QFrame>

#include <vector>

class QAbstractButton;
class QHBoxLayout;

namespace pekova {

class CommandTable;

/// The task pane of the main window: a row of the commands that are needed all the time.
class TaskBar : public QFrame {
public:
    explicit TaskBar(CommandTable& commands);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void add(QAbstractButton* button);
    void showStates();

    CommandTable& commands_;
    QHBoxLayout* row_;
    std::vector<std::pair<QAbstractButton*, QString>> usualCaptions_;
};

} // namespace pekova
