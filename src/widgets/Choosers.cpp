#include "widgets/Choosers.h"

#include "core/Dates.h"
#include "platform/Folders.h"
#include "widgets/Dialog.h"
#include "widgets/Style.h"
#include "widgets/Theme.h"
#include "widgets/WindowPrompts.h"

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
#include <QLineEdit>
#include <QPushButton>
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

/// A type's name followed by its pattern, as "פקובה (*.qdlx)": the pattern reads from left to right within the line, so
/// that it is not turned around.
QString isolatedPattern(const QString& type)
{
    const qsizetype open = type.lastIndexOf(u" ("_s);
    return open < 0 || !type.endsWith(u')') ? type : type.left(open + 1) + u'\u2066' + type.mid(open + 1) + u'\u2069';
}

class IsolatedPatterns : public Style {
public:
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole role) const override
    {
        Style::drawItemText(painter, rect, flags, palette, enabled, isolatedPattern(text), role);
    }
};

class IsolatedPatternItems : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = isolatedPattern(option->text);
    }
};

/// The types list their patterns, which a line that reads from right to left would otherwise turn around.
void showTypesWithTheirPatterns(QFileDialog& dialog)
{
    auto* types = dialog.findChild<QComboBox*>(u"fileTypeCombo"_s);
    if (!types)
        return;
    auto* style = new IsolatedPatterns;
    style->setParent(&dialog);
    types->setStyle(style);
    types->setItemDelegate(new IsolatedPatternItems(types));
}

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

/// Takes the name in its box as it stands. Qt's own dialog reads a name in quotes as a list of names, and one with a
/// star or a question mark as a pattern, so that a file named so was saved under another name or not at all.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* parent, const FileChoice& choice, FileMode mode)
        : QFileDialog(parent, choice.title, {}, choice.filter), confirmsOverwrite_(choice.confirmOverwrite)
    {
        setObjectName("dlgFile");
        // The desktop's own dialog would read the name as Qt's does, and has none of the controls below.
        setOption(DontUseNativeDialog);
        setFileMode(mode);
        setAcceptMode(mode == AnyFile ? AcceptSave : AcceptOpen);
        setDefaultSuffix(choice.defaultSuffix);
        setOption(ShowDirsOnly, mode == Directory);
        setProxyModel(new FileColumns(this));
        showFolderFromLeftToRight(*this);
        showTypesWithTheirPatterns(*this);
        fitColumns(*this);
        fitMargins(*this);
        resize(780, 500);
        propose(choice.start);
        if (auto* buttons = findChild<QDialogButtonBox*>(u"buttonBox"_s))
            if ((acceptButton_ = buttons->button(mode == AnyFile ? QDialogButtonBox::Save : QDialogButtonBox::Open)))
                acceptButton_->installEventFilter(this);
    }

    /// What the user chose, as it was shown.
    const QString& chosen() const { return chosen_; }

    void accept() override
    {
        if (fileMode() == ExistingFiles)
            return QFileDialog::accept();
        const QString typed = nameBox().text();
        const QString path = typed.isEmpty() ? directory().absolutePath() : directory().absoluteFilePath(typed);
        const QFileInfo file(path);
        if (fileMode() == Directory)
            return file.isDir() ? choose(path) : WindowPrompts().warn(u"התיקייה לא נמצאה:\n%1"_s.arg(shownPath(path)));
        if (typed.isEmpty())
            return;
        if (file.isDir()) {
            setDirectory(path);
            nameBox().clear();
            return;
        }
        if (fileMode() == ExistingFile)
            return file.isFile() ? choose(path) : WindowPrompts().warn(u"הקובץ לא נמצא:\n%1"_s.arg(shownPath(path)));
        save(path);
    }

protected:
    /// Qt greys its button for a name that its reading of quotes and patterns cannot find.
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (target == acceptButton_ && event->type() == QEvent::EnabledChange && !acceptButton_->isEnabled() &&
            fileMode() != ExistingFiles && !nameBox().text().isEmpty())
            acceptButton_->setEnabled(true);
        return QFileDialog::eventFilter(target, event);
    }

private:
    QLineEdit& nameBox() const { return *findChild<QLineEdit*>(u"fileNameEdit"_s); }

    void propose(const QString& start)
    {
        const QFileInfo proposed(start);
        if (start.isEmpty() || proposed.isDir())
            return setDirectory(start);
        setDirectory(proposed.absolutePath());
        nameBox().setText(proposed.fileName());
    }

    void save(QString path)
    {
        // As Qt adds it: to a name without any extension.
        if (!defaultSuffix().isEmpty() && !QFileInfo(path).fileName().contains(u'.'))
            path += u'.' + defaultSuffix();
        if (QFileInfo(path).isDir())
            return WindowPrompts().warn(u"קיימת תיקייה בשם זה:\n%1"_s.arg(shownPath(path)));
        if (confirmsOverwrite_ && QFileInfo::exists(path) &&
            !WindowPrompts().askYesNo(u"הקובץ קיים:\n%1\nהאם להחליף אותו?"_s.arg(shownPath(path)), Answer::No))
            return;
        choose(path);
    }

    void choose(const QString& path)
    {
        chosen_ = path;
        QDialog::accept();
    }

    bool confirmsOverwrite_;
    QPushButton* acceptButton_ = nullptr;
    QString chosen_;
};

QStringList chooseFiles(QWidget* parent, const FileChoice& choice, QFileDialog::FileMode mode)
{
    FileDialog dialog(parent, choice, mode);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return mode == QFileDialog::ExistingFiles ? dialog.selectedFiles() : QStringList{dialog.chosen()};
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
