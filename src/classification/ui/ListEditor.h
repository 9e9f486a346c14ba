#pragma once

#include "classification/ui/Editors.h"
#include "classification/ui/ListModel.h"
#include "widgets/Dialog.h"

class QCheckBox;

namespace pekova {

class ClassificationDialogs;
class EditorGrid;

/// The window of the kinds editor and of the types editor, which differ in their draft and their own buttons.
class ListEditor : public Dialog {
public:
    struct Column {
        int width = 0;
        /// Its share of the printed list; 0 leaves it out.
        int printPercent = 0;
    };

    struct Setup {
        QString name;
        QString title;
        /// Of one half.
        std::vector<Column> columns;
        QSize size;
        QString importName;
        QString importCaption;
        QString printTitle;
        /// Asked after OK, and by the button that sets the default.
        QString updateDefaultQuestion;
        QString setAsDefaultQuestion;
    };

    /// Replaces the file's lists after an import or a restore has closed the window, asking through the dialogs given.
    using Replacement = std::function<void(ClassificationDialogs& dialogs)>;

    ListEditor(QWidget* parent, EditorContext context, ListDraft& draft, Setup setup);

    /// Shows the window until it is closed. Empty unless an import or a restore closed it.
    Replacement runUntilClosed();

    /// A button above the grid.
    void addCommand(const QString& name, const QString& caption, const QString& glyph, std::function<void()> command);
    void setInsertCommand(std::function<void()> command) { insertCommand_ = std::move(command); }

    Side currentSide() const;
    int currentRow() const;
    /// Shows an entry that was added to the draft at the top of the grid, and opens its name for typing.
    void startNaming(Side side, int row);
    /// The cursor then stands on the code of the half given, or of the current half.
    void removeCurrent(std::optional<Side> cursorHalf = {});

    void accept() override;

private:
    void layOutGrid();
    void addDefaultListButtons();
    void reload();

    void editCell();
    void handleKey(Qt::Key key);
    void setCurrentColour(int colour);
    void showContextMenu(QPoint position);

    void saveToDefault();
    void setAsDefault();
    void restoreDefault();
    void importFromFile();
    void closeFor(Replacement replacement);
    void print();

    const EditorContext context_;
    Prompts& prompts_;
    ListDraft& draft_;
    const Setup setup_;
    ListModel* model_;
    EditorGrid* grid_ = nullptr;
    QHBoxLayout* commands_;
    QCheckBox* synced_;
    std::function<void()> insertCommand_;
    Replacement replacement_;
};

} // namespace pekova
