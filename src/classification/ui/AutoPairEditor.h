#pragma once

#include "classification/ui/Editors.h"
#include "widgets/Dialog.h"

class QButtonGroup;
class QCheckBox;

namespace pekova {

class EditorGrid;
class RulesModel;

/// The editor of a file's pairing rules, and of the field that they are matched against.
class AutoPairEditor : public Dialog {
public:
    AutoPairEditor(QWidget* parent, EditorContext context, const std::optional<AutoPairRule>& newRule);

    void accept() override;

private:
    void addCommands();
    void addMethodBox();
    void reload();

    /// A rule added at the bottom stands at the top of the grid.
    void showAdded(int row);
    void addRule();
    void removeRule();
    void cellClicked(const QModelIndex& cell);
    void cellDoubleClicked(const QModelIndex& cell);
    void handleKey(Qt::Key key);
    void chooseKind(int row);
    void chooseType(const QModelIndex& cell);
    /// Empties a rule that repeats another, and says so.
    bool resetIfDuplicate(int row);

    /// Shows the first fault, and takes the user to it.
    bool checkRules();
    void save();
    void importFromFile();

    const EditorContext context_;
    Prompts& prompts_;
    RulesModel* model_;
    EditorGrid* grid_;
    QCheckBox* isOn_;
    /// The ids are those of AutoPairing::Method.
    QButtonGroup* field_;
};

} // namespace pekova
