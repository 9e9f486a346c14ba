#pragma once

#include "classification/Mapping.h"
#include "widgets/Dialog.h"

#include <functional>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace pekova {

/// The frame of both mapping windows: a grid with choices, all of which must be made before it can be saved.
class MappingDialog : public Dialog {
public:
    struct Column {
        QString title;
        int width = 0;
    };

    struct Setup {
        QString name;
        QString title;
        /// Of the save button, while lines are moved or copied.
        QString copyCaption;
        std::vector<Column> columns;
        /// In pixels, beside the columns: the grid's frame, and the frame with a scroll bar.
        int frameRoom = 5;
        int scrollBarRoom = 21;
        /// In pixels: the window's width inside its frame, and its height beyond the grid's.
        int width = 0;
        int heightBesideGrid = 0;
        /// In pixels: the least widths of the save and cancel buttons.
        int saveWidth = 0;
        int cancelWidth = 0;
    };

    MappingDialog(QWidget* parent, Prompts& prompts, MappingMode mode, const Setup& setup);

    int addRow();
    /// A local type's cell has the colour of its side.
    void setText(int row, int column, const QString& text, std::optional<Side> localSide = {});
    QString text(int row, int column) const;

    struct Item {
        QString text;
        int number = 0;
    };
    /// A cell to be chosen for every row. It shows what was chosen; a click on it lays the column's list over it,
    /// which goes, its text with it, once an item is chosen or the list loses the focus.
    struct Choice {
        /// Of the list.
        QString name;
        /// What the row offers; none when a click on it does nothing.
        std::function<std::optional<std::vector<Item>>(int row)> items;
        std::function<void(int row, const Item& chosen)> choose;
    };
    void addChoice(int column, Choice choice);

    void accept() override;

protected:
    /// It ends only by its two buttons: Escape does not close it.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitGrid();

    Prompts& prompts_;
    QTableWidget* grid_;
    std::vector<int> choiceColumns_;
    std::vector<QComboBox*> lists_;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
    int columnsWidth_ = 0;
    Setup setup_;
};

} // namespace pekova
