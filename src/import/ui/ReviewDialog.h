#pragma once

#include "core/Services.h"
#include "import/Review.h"
#include "widgets/Dialog.h"

#include <QTimer>

class QComboBox;
class QLabel;
class QTableWidget;

namespace pekova {

class DateBox;

/// The rows dated up to the reset line: each is ignored, or gets a later date. It changes the rows that it is given.
class ReviewDialog : public Dialog {
public:
    ReviewDialog(QWidget* parent, Services services, const QString& filePath, std::vector<ReviewRow>& rows,
                 QDate resetDate);

    void accept() override;

protected:
    bool eventFilter(QObject* target, QEvent* event) override;

private:
    void addGrid();
    void addBar();
    void addStatusLine();
    void showMarks(int row);
    void toggle(int row, int column);
    void filterRows();
    void print();

    bool handleKey(QObject* target, QKeyEvent& event);
    void openEditor(OptionalDate date);
    void closeEditor();
    void enterTypedDate();
    void enterDate(QDate date);
    void setDate(int row, QDate date);
    void updateBatch();
    void warnTooEarly(QDate proposal);
    void warnOfLongAmounts();
    void showLastDate();

    Services services_;
    QString filePath_;
    std::vector<ReviewRow>& rows_;
    const QDate resetDate_;
    QDate lastValidDate_;
    int tip_ = 0;
    QTimer tipTimer_;
    /// While a date is typed, the tip shows and hides once a second; this is the tip that is hidden.
    QTimer blinkTimer_;
    QString blinkedTip_;

    QTableWidget* grid_;
    QComboBox* rowType_;
    DateBox* editor_;
    DateBox* batchDate_;
    QLabel* lastDateLabel_;
    QLabel* tipLabel_;
    QList<QWidget*> closedWhileTyping_;
};

} // namespace pekova
