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
    const QString fileNameCaption_;
    QLabel* name_;
};

} // namespace pekova
