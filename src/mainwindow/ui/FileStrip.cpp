#include "mainwindow/ui/FileStrip.h"

#include "core/Texts.h"
#include "ledger/ui/GridView.h"
#include "ledger/ui/LedgerPane.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Menus.h"
#include "mainwindow/ui/Subjects.h"
#include "view/FilterSentence.h"
#include "view/LedgerFilters.h"
#include "widgets/Buttons.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace pekova {
namespace {

constexpr QChar rightToLeftMark(0x200f);

QString conversionNote(const std::vector<Line>& lines)
{
    const auto converted = std::ranges::count_if(lines, &Line::isConverted);
    if (converted == 0)
        return u"ללא המרה"_s;
    if (converted == std::ssize(lines))
        return u"עם המרה"_s;
    return converted == 1 ? u"השורה הורודה מומרת"_s : u"השורות הורודות מומרות"_s;
}

constexpr int stripHeight = 31;

QString captionOf(MainWindow& window)
{
    const QString name = getFileTitle(window.filePath());
    QString caption = window.isMergedFile() ? name + u"  -   מאוחד "_s : u"   תכנון - "_s + name;
    if (window.session().policy().isMerged)
        caption += u" (%1)"_s.arg(conversionNote(window.session().rows().lines()));
    return caption;
}

} // namespace

FileStrip::FileStrip(MainWindow& window)
    : window_(window), fileNameCaption_(captionOf(window)), name_(makeLabel({}, "fileName"))
{
    setObjectName(u"PictureFilenameBackground"_s);
    theme::setLook(this, window.isMergedFile() ? "mergedFileStrip" : "fileStrip");
    name_->setObjectName(u"LblFileName"_s);
    name_->setToolTip(window.filePath().toHtmlEscaped());
    // A long name gives way before the window does.
    name_->setMinimumWidth(1);

    // The strip is 31 pixels high, and the name is written at 12 points.
    setFixedHeight(stripHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(theme::spacing, 2, theme::spacing, 2);
    row->addWidget(name_);
    if (!window.session().isWritable())
        row->addWidget(makeLabel(u"לקריאה בלבד"_s, "badge"), 0, Qt::AlignVCenter);
    row->addStretch();

    auto* help = new TaskpaneButton(u"mnuHelp"_s, u"עזרה"_s, u"help_outline"_s, TaskpaneButton::Variant::Black);
    auto* support = new TaskpaneButton(u"uctlHelp"_s, u"תמיכה"_s, u"support_agent"_s, TaskpaneButton::Variant::Red);
    for (TaskpaneButton* button : {help, support}) {
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
    }
    connect(help, &QPushButton::clicked, this, [this, help] {
        showHelpMenu(&window_, window_.commands(), help->mapToGlobal(help->rect().bottomRight()));
    });
    connect(support, &QPushButton::clicked, this, [this] { window_.commands().run(u"uctlHelp"_s); });
    window.pane().showLinkSumsInside(*this);
    connect(&window.commands(), &CommandTable::changed, this, &FileStrip::showState);
    connect(&window.pane().grid(), &GridView::focusChanged, &window.commands(), &CommandTable::refresh);
    showState();
}

void FileStrip::showState()
{
    // While a reconciliation waits for its download, a note under the ledger takes the name's place.
    name_->setVisible(window_.commands().state(name_->objectName()).isVisible);
    const LedgerFilters& filters = filtersOf(window_);
    const char* look = filters.isSubTotalsMode() ? "subTotalsName"
                       : filters.isAnyFilterOn() ? "filteredName"
                                                 : "fileName";
    if (name_->property("look") != look)
        theme::setLook(name_, look);
    // The sentence starts with the file's name, which must not turn it left to right.
    name_->setText(filters.isAnyFilterOn() ? rightToLeftMark + text() : text());
    // The name dims while the ledger's grid has not the focus; a merged file's strip shows only that it is merged.
    const QWidget* focused = window_.focusWidget();
    name_->setEnabled(window_.isMergedFile() || !focused || window_.pane().isAncestorOf(focused));
}

QString FileStrip::text() const
{
    const LedgerFilters& filters = filtersOf(window_);
    return filters.isAnyFilterOn() ? getFileTitle(window_.filePath()) + u": "_s + filterSentence(filters)
                                   : fileNameCaption_;
}

void FileStrip::mousePressEvent(QMouseEvent* event)
{
    window_.focusLedger();
    if (event->button() == Qt::RightButton)
        chooseColumns(window_, event->globalPosition().toPoint());
}

} // namespace pekova
