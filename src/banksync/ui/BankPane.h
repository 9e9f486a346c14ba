#pragma once

#include "core/Dates.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace pekova {

class BankGrid;

/// The lower half of the window during a reconciliation: a title strip over the bank menu or the bank's rows.
class BankPane : public QWidget {
    Q_OBJECT

public:
    explicit BankPane(OptionalDate lastSuccess);

    /// Without automatic download the page only explains how to go on.
    void showMenu(bool isAutomatic);
    void showRows(BankGrid* grid, const QString& caption);
    void setHasFocus(bool hasFocus);

signals:
    void bankChosen(int iBank);
    void maxDayDiffRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showPage(QWidget* page);

    QLabel* caption_;
    QPushButton* maxDayDiff_;
    QStackedWidget* pages_;
    QWidget* rows_ = nullptr;
};

} // namespace pekova
