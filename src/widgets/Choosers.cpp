#include "widgets/Choosers.h"

#include "core/Dates.h"
#include "platform/Folders.h"
#include "widgets/Dialog.h"
#include "widgets/Style.h"
#include "widgets/Theme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLayout>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace pekova {
namespace {

/// A file's size in Hebrew units of 1,024, as a Hebrew reader expects it: the number on the right.
QString sizeText(qint64 bytes)
{
    static const QString units[] = {u"בייט"_s, u"ק״ב"_s, u"מ״ב"_s, u"ג״ב"_s, u"ט״ב"_s};
    double value = double(bytes);
    std::size_t unit = 0;
    for (; value >= 1024 && unit + 1 < std::size(units); ++unit)
        value /= 1024;
    return (unit == 0 ? QString::number(bytes) : QString::number(value, 'f', 2)) + u' ' + units[unit];
}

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
        const QModelIndex file = mapToSource(index);
        if (index.column() == modifiedColumn)
            return formatDate(files->lastModified(file).date());
        if (index.column() == sizeColumn)
            return files->isDir(file) ? QString() : sizeText(files->size(file));
        if (files->isDir(file))
            return u"תיקיה"_s;
        // The type of a file is the system's name for it, in Latin words, which keep their order behind a
        // left-to-right mark.
        const QString text = QIdentityProxyModel::data(index, role).toString();
        return text.isEmpty() ? text : u'\u200e' + text;
    }

private:
    static constexpr int nameColumn = 0;
    static constexpr int sizeColumn = 1;
    static constexpr int modifiedColumn = 3;
};

/// Draws the texts of one control from left to right, whatever the direction of the window: a path is such a text.
class LeftToRightTexts : public Style {
public:
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole role) const override
    {
        Style::drawItemText(painter, rect, flags, palette, enabled, shownPath(text), role);
    }
};

/// Paints the entries of a list as paths, and leaves its separators to the list's usual delegate.
class LeftToRightItems : public QStyledItemDelegate {
public:
    LeftToRightItems(QAbstractItemDelegate* usual, QObject* parent) : QStyledItemDelegate(parent), usual_(usual) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.data(Qt::AccessibleDescriptionRole).toString() == u"separator")
            return usual_->paint(painter, option, index);
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        item.text = shownPath(item.text);
        const QWidget* list = option.widget;
        (list ? list->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &item, painter, list);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return usual_->sizeHint(option, index);
    }

private:
    QAbstractItemDelegate* usual_;
};

/// The folder that the dialog shows, closed and opened. The desktop's own dialog has no such control.
void showFolderFromLeftToRight(QFileDialog& dialog)
{
    auto* folder = dialog.findChild<QComboBox*>(u"lookInCombo"_s);
    if (!folder)
        return;
    auto* style = new LeftToRightTexts;
    style->setParent(&dialog);
    folder->setStyle(style);
    folder->setItemDelegate(new LeftToRightItems(folder->itemDelegate(), folder));
}

/// The dialog measures its columns in its own font, and not in the larger one of its list, which then cuts the sizes
/// and the types short.
void fitColumns(QFileDialog& dialog)
{
    auto* list = dialog.findChild<QTreeView*>(u"treeView"_s);
    if (!list)
        return;
    list->ensurePolished();
    const QFontMetrics metrics = list->fontMetrics();
    const int margin = 3 * metrics.averageCharWidth();
    const QString widest[] = {u"1023.99 ק״ב"_s, u"SQLite3 database"_s, u"00/00/0000"_s};
    for (int column = 1; const QString& text : widest)
        list->header()->resizeSection(column++, metrics.horizontalAdvance(text) + margin);
}

/// The dialog keeps the margins of every other dialog. Its splitter places its panes one pixel to the right when it
/// reads from right to left, which cuts off the right border of the places; a pixel of margin on that side makes up
/// for it.
void fitMargins(QFileDialog& dialog)
{
    if (QLayout* layout = dialog.layout())
        layout->setContentsMargins(theme::margin, theme::margin, theme::margin, theme::margin);
    if (auto* splitter = dialog.findChild<QSplitter*>(u"splitter"_s))
        splitter->setContentsMargins(0, 0, 1, 0);
}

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
    showFolderFromLeftToRight(dialog);
    fitColumns(dialog);
    fitMargins(dialog);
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
    // Its OK looks as every dialog's does.
    if (const auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            Dialog::makeDefault(ok);
    return dialog.exec() == QDialog::Accepted ? std::optional(dialog.selectedColor()) : std::nullopt;
}

} // namespace pekova
