#pragma once

#include <QFrame>

class QLabel;

namespace pekova {

class MainWindow;

/// Names the file above the grid, says how it is shown, and leads to the help.
class FileStrip : public QFrame {
public:
    explicit FileStrip(MainWindow& window);

    QString text() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showState();

    MainWindow& window_;
    QLabel* name_;
    QLabel* filtered_;
};

} // namespace pekova
