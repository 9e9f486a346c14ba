#pragma once

#include "converter/Job.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace pekova {

/// The controls that show the options of one job, and report each change that the user makes.
class JobOptions : public QGroupBox {
    Q_OBJECT

public:
    JobOptions();

    /// Without a job the controls are cleared and disabled.
    void showJob(const std::optional<Job>& job);
    /// The typed count as a whole number of columns: any number that is not negative, such as "1." or "+2".
    std::optional<int> skipCount() const;
    void focusSkipCount();

signals:
    void edited(const pekova::Job& job);
    void commandWanted();
    void formulasWanted();
    /// The user left the skip box without a number in it.
    void skipCountMissing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLayout* formatPart();
    QLayout* columnsPart();
    QWidget* subTotalsPart();
    QLayout* outputPart();

    void edit(const std::function<void(Job&)>& change);
    QCheckBox* flagBox(const char* name, const QString& caption, bool Job::*flag);
    QComboBox* columnList(const char* name, int count, int Job::*column);
    void skipEdited();
    void showDerived();

    Job job_;
    bool isFilling_ = false;

    QListWidget* formats_ = nullptr;
    QPushButton* chooseCommand_ = nullptr;
    QCheckBox* hasDateColumn_ = nullptr;
    QComboBox* dateColumn_ = nullptr;
    QLineEdit* skipCount_ = nullptr;
    QRadioButton* skipFirst_ = nullptr;
    QRadioButton* skipLast_ = nullptr;
    QCheckBox* subTotals_ = nullptr;
    QWidget* subTotalColumns_ = nullptr;
    QLineEdit* targetName_ = nullptr;
    std::array<QLineEdit*, 2> formulas_{};
    std::vector<std::pair<QCheckBox*, bool Job::*>> flagBoxes_;
    std::vector<std::pair<QComboBox*, int Job::*>> columnLists_;
};

} // namespace pekova
