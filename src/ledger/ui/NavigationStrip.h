#pragma once

#include <QWidget>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTimer;

namespace pekova {

/// Under a grid: four arrows, the go-to box, the number of records, and a line about the current or marked rows.
class NavigationStrip : public QWidget {
    Q_OBJECT

public:
    explicit NavigationStrip(QWidget* parent = nullptr);

    /// The arrows stay as they are.
    void showPosition(int lineNumber, const QString& ofRecords);
    /// A disabled arrow held down stops repeating.
    void enableSteps(bool previous, bool next);
    void showStatus(const QString& text);
    void focusGoToBox();
    /// Puts a widget of the window's own at the far end of the strip, before the progress bar.
    void addAtEnd(QWidget* widget);
    /// The progress of a long operation, at the far end: a bar with the share done, and its caption beside it.
    void showProgress(const QString& caption, int percent);
    void hideProgress();

signals:
    void firstClicked();
    void previousClicked();
    void nextClicked();
    void lastClicked();
    /// Enter in the go-to box; Escape gives the empty text.
    void goToEntered(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* addArrow(const QString& name, const QString& glyph, const QString& toolTip);
    void stepBy(const QAbstractButton* arrow);

    QHBoxLayout* row_;
    QAbstractButton* previous_;
    QAbstractButton* next_;
    QLineEdit* lineNumber_;
    QLabel* ofRecords_;
    QLabel* status_;
    QWidget* progress_;
    QLabel* operation_;
    int percent_ = 0;
    QTimer* repeat_;
};

} // namespace pekova
