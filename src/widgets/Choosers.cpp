#include "widgets/Choosers.h"

#include <QColorDialog>
#include <QFileDialog>

namespace pekova {
namespace {

QStringList chooseFiles(QWidget* parent, const FileChoice& choice, QFileDialog::FileMode mode)
{
    QFileDialog dialog(parent, choice.title, choice.start, choice.filter);
    dialog.setObjectName("dlgFile");
    dialog.setFileMode(mode);
    dialog.setAcceptMode(mode == QFileDialog::AnyFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(choice.defaultSuffix);
    dialog.setOption(QFileDialog::ShowDirsOnly, mode == QFileDialog::Directory);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !choice.confirmOverwrite);
    dialog.resize(780, 500);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

std::optional<QString> chooseFile(QWidget* parent, const FileChoice& choice, QFileDialog::FileMode mode)
{
    const QStringList files = chooseFiles(parent, choice, mode);
    return files.isEmpty() ? std::nullopt : std::optional(files.first());
}

} // namespace

std::optional<QString> chooseFileToOpen(QWidget* parent, const FileChoice& choice)
{
    return chooseFile(parent, choice, QFileDialog::ExistingFile);
}

QStringList chooseFilesToOpen(QWidget* parent, const FileChoice& choice)
{
    return chooseFiles(parent, choice, QFileDialog::ExistingFiles);
}

std::optional<QString> chooseFileToSave(QWidget* parent, const FileChoice& choice)
{
    return chooseFile(parent, choice, QFileDialog::AnyFile);
}

std::optional<QString> chooseFolder(QWidget* parent, const QString& start, const QString& title)
{
    return chooseFile(parent, {.title = title, .start = start, .filter = {}}, QFileDialog::Directory);
}

std::optional<QColor> chooseColour(QWidget* parent, std::optional<QColor> current)
{
    QColorDialog dialog(current.value_or(Qt::black), parent);
    dialog.setObjectName("dlgColour");
    dialog.setWindowTitle("בחירת צבע");
    return dialog.exec() == QDialog::Accepted ? std::optional(dialog.selectedColor()) : std::nullopt;
}

} // namespace pekova
