#pragma once

#include "converter/ReportCommands.h"

#include <QGroupBox>

class QLineEdit;
class QPushButton;

namespace pekova {

class Prompts;

/// Edits and saves the three folders of the report commands.
class ReportFoldersBox : public QGroupBox {
    Q_OBJECT

public:
    ReportFoldersBox(ReportCommands& commands, Prompts& prompts);

signals:
    /// The stored commands were rebuilt.
    void saved();

private:
    void browse(QLineEdit* box);
    void save();
    void showUnsaved(bool isUnsaved);

    ReportCommands& commands_;
    Prompts& prompts_;
    QList<QLineEdit*> boxes_;
    QPushButton* save_;
};

} // namespace pekova
