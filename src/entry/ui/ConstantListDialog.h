#pragma once

#include "core/Services.h"
#include "entry/Constant.h"
#include "widgets/Dialog.h"

#include <QSet>

class QComboBox;
class QTableWidget;

namespace pekova {

/// All recurring transactions of a file, to choose one from or to tick several.
class ConstantListDialog : public Dialog {
public:
    enum class Mode { Edit, Extend, Filter };
    /// What exec() gives, beside Accepted and Rejected, when the ticked ones are to be deleted.
    static constexpr int deleteWanted = 2;

    struct Content {
        /// For the head of a print.
        QString filePath;
        std::vector<Constant> constants;
        std::map<qint64, qint64> averages;
        QSet<qint64> ticked;
        /// OK and Delete as the list before it left them, when this list only refills that one.
        bool keepsButtonsEnabled = false;
    };

    ConstantListDialog(QWidget* parent, Services services, Mode mode, Content content);

    /// The chosen one, or the ticked ones, as they are stored.
    std::vector<Constant> chosen() const;
    /// With the chosen end date, and the amount that the user typed for it.
    Constant extended(Constant constant) const;

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillTable();
    void arrangeColumns();
    void fitColumns();
    void addTargetMonth();
    void addButtons();
    void rowDoubleClicked(int row, int column);
    void enableButtons();
    void print();
    void search();
    OptionalDate targetDate() const;
    int rowOf(const Constant& constant) const;

    Services services_;
    const Mode mode_;
    const Content content_;
    QTableWidget* table_;
    QComboBox* month_ = nullptr;
    QComboBox* year_ = nullptr;
    QPushButton* ok_ = nullptr;
    bool isRowChosen_ = false;
    bool keepsButtons_ = false;
    QPushButton* delete_ = nullptr;
};

} // namespace pekova
