#include "widgets/Choosers.h"

#include "core/Dates.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>

namespace pekova {
namespace {

/// The files' dates as the rest of the program writes them, and not in the words of the C locale, whose order a list
/// that reads from right to left would turn around.
class FileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || index.column() == nameColumn || !files)
            return QIdentityProxyModel::data(index, role);
        if (index.column() == modifiedColumn)
            return formatDate(files->lastModified(mapToSource(index)).date());
        // The size and the type are Latin words, which keep their order behind a left-to-right mark.
        const QString text = QIdentityProxyModel::data(index, role).toString();
        return text.isEmpty() ? text : u'\u200e' + text;
    }

private:
    static constexpr int nameColumn = 0;
    static constexpr int modifiedColumn = 3;
};

QStringList chooseFiles(QWidget* parent, const FileChoice& choice, QFileDialog::FileMode mode)
{
    QFileDialog dialog(parent, choice.title, choice.start, choice.filter);
    dialog.setObjectName("dlgFile");
    dialog.setFileMode(mode);
    dialog.setAcceptMode(mode == QFileDialog::AnyFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(choice.defaultSuffix);
    dialog.setOption(QFileDialog::ShowDirsOnly, mode == QFileDialog::Directory);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !choice.confirmOverwrite);
    // The types are named without their patterns, which a line that reads from right to left would turn around.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setProxyModel(new FileColumns(&dialog));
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
