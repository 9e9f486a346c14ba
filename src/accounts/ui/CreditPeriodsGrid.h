#pragma once

#include "accounts/CreditChanges.h"
#include "core/Services.h"

#include <QTableWidget>

namespace pekova {

class DateBox;

/// The file's credit periods, edited in place. A cell is checked when it is left, and a row is stored as soon as it
/// is complete.
class CreditPeriodsGrid : public QTableWidget {
    Q_OBJECT

public:
    /// No period's credit may be below what mainCredit gives.
    CreditPeriodsGrid(Services services, DataFile& file, std::function<double()> mainCredit);

    const std::vector<CreditDraft>& periods() const { return periods_; }
    bool canDelete() const;
    void addPeriod();
    void deletePeriod();
    /// Stores what is being typed, if anything. False when it is refused.
    bool storeTyped();

signals:
    /// canDelete may have changed.
    void stateChanged();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void updateGeometries() override;

private:
    enum Column { Id, Credit, StartDate, EndDate, ColumnCount };

    void reload(std::optional<qint64> currentId);
    void showPeriods(int row);
    int rowOf(std::optional<qint64> id) const;

    void startEdit(const QString& typed);
    bool editorKeyPressed(const QKeyEvent& key);
    bool finishEdit();
    void hideEditor();
    void cancelEdit();

    void moveToColumn(int column);
    void moveTo(int row, int column);
    /// Whether the user may leave the current row, which is dropped if it is not complete.
    bool leaveRow();

    Services services_;
    DataFile& file_;
    std::function<double()> mainCredit_;
    std::vector<CreditDraft> periods_;
    QLineEdit* creditBox_;
    DateBox* startBox_;
    DateBox* endBox_;
    /// The one of the two boxes that lies over the current cell, or null.
    QLineEdit* editor_ = nullptr;
};

} // namespace pekova
