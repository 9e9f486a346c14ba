#include "mainwindow/ui/MainWindow.h"

#include "core/Texts.h"
#include "ledger/OpenedLedger.h"
#include "ledger/ui/HistoryCommands.h"
#include "ledger/ui/MoveOrCopyDialog.h"
#include "widgets/Fields.h"
#include "widgets/TaskPane.h"
#include "widgets/Theme.h"

#include <QBoxLayout>
#include <QCloseEvent>

namespace pekova {

namespace {

constexpr QSize restoredSize(1280, 760);

QString conversionNote(const std::vector<Line>& lines)
{
    const auto converted = std::ranges::count_if(lines, &Line::isConverted);
    if (converted == 0)
        return u"ללא המרה"_s;
    if (converted == std::ssize(lines))
        return u"עם המרה"_s;
    return converted == 1 ? u"השורה הורודה מומרת"_s : u"השורות הורודות מומרות"_s;
}

} // namespace

MainWindow::MainWindow(Services services, OpenedLedger& opened, LedgerPolicy policy, LedgerSession::Reader reader,
                       Ledger ledger)
    : opened_(opened), session_(services, opened.file(), std::move(policy), std::move(reader)),
      fileCommands_(services, this), strip_(makeLabel({}, "heading"))
{
    setObjectName(u"frmMain"_s);
    resize(restoredSize);
    session_.show(std::move(ledger));
    pane_ = std::make_unique<LedgerPane>(session_);
    strip_->setObjectName(u"LblFileName"_s);
    strip_->setMargin(theme::spacing);
    showCaptions();

    auto* middle = new QVBoxLayout;
    middle->addWidget(strip_);
    middle->addWidget(pane_.get(), 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(makeTaskPane());
    layout->addLayout(middle, 1);

    connect(pane_.get(), &LedgerPane::requested, this, &MainWindow::serve);
    pane_->setFocus();
}

MainWindow::~MainWindow() = default;

TaskPane* MainWindow::makeTaskPane()
{
    auto* tasks = new TaskPane(u"FrameButtons"_s);
    const auto add = [&](const QString& name, const QString& caption, const QString& glyph, bool changes, auto action) {
        TaskpaneButton* button = tasks->addButton(name, caption, glyph);
        button->setEnabled(!changes || session_.isWritable());
        connect(button, &QPushButton::clicked, this, [this, action] {
            action();
            pane_->setFocus();
        });
    };
    add(u"uctlAddLine"_s, u"הוסף שורה"_s, u"add"_s, true, [this] { session_.addLine(); });
    add(u"uctlDelete"_s, u"מחק"_s, u"delete"_s, true, [this] { deleteLines(session_); });
    add(u"uctlRefresh"_s, u"רענן"_s, u"refresh"_s, true, [this] { session_.refresh(); });
    add(u"uctlMove"_s, u"העבר / העתק"_s, u"swap_horiz"_s, false, [this] { moveOrCopyLines(this, session_); });
    add(u"btnMoveToHistory"_s, u"העבר להיסטוריה"_s, u"archive"_s, true, [this] { moveToHistory(this, session_); });
    add(u"btnRestoreFromHistory"_s, u"שחזר מהיסטוריה"_s, u"unarchive"_s, true,
        [this] { restoreFromHistory(this, session_); });
    add(u"btnColoringRules"_s, u"כללי צביעה"_s, u"palette"_s, true, [this] { pane_->editColoringRules(); });
    add(u"exitwithoutsaving"_s, u"יציאה ללא שמירה"_s, u"undo"_s, true, [this] {
        if (const auto request = fileCommands_.askToClose(u"exitwithoutsaving"_s))
            closeAs(*request);
    });
    tasks->column()->addStretch();
    return tasks;
}

void MainWindow::showCaptions()
{
    const QString name = getFileTitle(opened_.path());
    const LedgerPolicy& policy = session_.policy();
    QString title = u"פקובה - "_s + name;
    if (const auto currency = session_.ledger().merged.viewCurrency; currency && policy.isMergedFull)
        title += u" - מומר למטבע : "_s + currencyName(*currency);
    setWindowTitle(title);

    const bool isMergedFile = !policy.isMergedFull && opened_.file().hasColumn(u"pekova"_s, u"FileSource"_s);
    QString strip = isMergedFile ? name + u"  -   מאוחד "_s : u"   תכנון - "_s + name;
    if (policy.isMerged)
        strip += u" (%1)"_s.arg(conversionNote(session_.rows().lines()));
    strip_->setText(strip);
}

void MainWindow::serve(LedgerPane::Request request)
{
    if (request == LedgerPane::Request::SetResetLine)
        setIpusClicked(session_);
}

bool MainWindow::closeAs(CloseRequest request)
{
    closeRequest_ = std::move(request);
    return close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The scenario is saved while the window can still stay open: the changes may be about to leave the file itself.
    const auto saveScenario = [this] {
        if (closeRequest_.scenarioPath)
            opened_.saveCopyAs(*closeRequest_.scenarioPath);
    };
    event->setAccepted(session_.finishEditing() && guarded(session_.services().prompts, saveScenario));
    if (!event->isAccepted())
        closeRequest_ = {};
}

} // namespace pekova
