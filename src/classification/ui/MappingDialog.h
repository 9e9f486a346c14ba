#pragma once

#include "classification/Mapping.h"
#include "widgets/Dialog.h"

class QComboBox;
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
    };

    MappingDialog(QWidget* parent, Prompts& prompts, MappingMode mode, const Setup& setup);

    int addRow();
    /// A local cell has the colour of its side.
    void setText(int row, int column, const QString& text, std::optional<Side> localSide = {});
    /// Nothing is chosen in it at first, also after it is refilled.
    QComboBox* addChoice(int row, int column, const QString& name);

    void accept() override;

private:
    void fitGrid();

    Prompts& prompts_;
    QTableWidget* grid_;
    int columnsWidth_ = 0;
    Setup setup_;
};

} // namespace pekova
