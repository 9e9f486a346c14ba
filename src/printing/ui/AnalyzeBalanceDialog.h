#pragma once

#include "widgets/Dialog.h"

#include <QDate>
#include <QTimer>

class QComboBox;
class QLabel;
class QTableWidget;

namespace pekova {

class ChartView;

/// A five-step presentation of how an overdraft could be handled. All of it is a fixed sample: it reads and writes
/// nothing.
class AnalyzeBalanceDialog : public Dialog {
    Q_OBJECT

public:
    AnalyzeBalanceDialog(QWidget* parent, QDate today);

private:
    enum class Stage { Expenses, Incomes, Financing, Request, Approval };
    struct SampleLine;

    void layOut();
    void nextClicked();
    void showExpenses();
    void showIncomes();
    void showFinancing();
    void showRequest();
    void awaitApproval();
    void showApproval();
    void showLines(const QString& kind, std::initializer_list<SampleLine> lines);
    void showGraph(double lowestBalance);

    QDate today_;
    Stage stage_ = Stage::Expenses;
    QLabel* stepTitle_;
    QLabel* txt1_;
    QLabel* txt2_;
    QLabel* txt3_;
    QLabel* txtMimun_;
    QLabel* approval_;
    QComboBox* payments_;
    QTableWidget* transactions_;
    QTableWidget* sources_;
    ChartView* graph_;
    QPushButton* next_;
    QPushButton* exit_;
    QTimer waiting_;
    int dots_ = 0;
};

} // namespace pekova
