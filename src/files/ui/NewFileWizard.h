#pragma once

#include "core/Services.h"
#include "files/NewFile.h"
#include "widgets/Dialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace pekova {

/// Asks, stage by stage, what a new data file needs, and creates it. Accepted when the file exists.
class NewFileWizard : public Dialog {
public:
    NewFileWizard(QWidget* parent, Services services);

    QString path() const;
    bool wantsBankCoordination() const;

    /// Checks the stage and goes on to the next; the last one creates the file.
    void accept() override;

private:
    enum class Stage { Welcome, File, Bank, Sync, Password, Finish };

    QWidget* makeSteps();
    void showTexts(Stage stage, bool hasBank);
    QFormLayout* addFrame(const QString& name);
    void addFrames();
    void keepOneSize();
    void showStage(Stage stage);
    bool refuse(const QString& reason, QWidget* field = nullptr);
    bool checkFile();
    bool checkBank();
    bool checkPassword();
    NewFile wantedFile() const;

    Services services_;
    Stage stage_ = Stage::Welcome;
    QWidget* steps_ = nullptr;
    QLabel* title_;
    QLabel* subtitle_;
    /// The first paragraph, the last line and the second paragraph.
    std::array<QLabel*, 3> texts_;
    QVBoxLayout* paragraphs_;
    QStackedWidget* frames_;
    QLineEdit* name_;
    QLineEdit* folder_;
    QComboBox* bank_;
    QComboBox* currency_;
    QLineEdit* days_;
    QLineEdit* credit_;
    QLineEdit* secondCredit_;
    QCheckBox* sync_;
    QLineEdit* password_;
    QLineEdit* repeatedPassword_;
    QCheckBox* coordination_;
    QPushButton* back_;
    QPushButton* next_;
    QPushButton* exit_;
};

} // namespace pekova
