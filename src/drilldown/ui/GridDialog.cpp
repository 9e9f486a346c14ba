#include "drilldown/ui/GridDialog.h"

#include "drilldown/PopupPolicy.h"
#include "drilldown/PopupReader.h"
#include "drilldown/PopupTexts.h"
#include "drilldown/ui/PopupCommands.h"
#include "ledger/Budget.h"
#include "ledger/LineCommands.h"
#include "ledger/LineStore.h"
#include "ledger/Repairs.h"
#include "ledger/UnreadAmounts.h"
#include "ledger/ui/GridView.h"
#include "ledger/ui/LedgerPane.h"
#include "platform/Failure.h"
#include "widgets/Fields.h"
#include "widgets/ScreenFit.h"
#include "widgets/Theme.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSpacerItem>

namespace pekova {
namespace {

/// Its width opened from another window of the program; a budget's follows its columns instead.
constexpr int usualWidth = 1024;
/// The grid opens on its header and lines, between these many rows.
constexpr int fewestRows = 6;
constexpr int mostRows = 16;
/// A budget's window leaves this much room beside its columns.
constexpr int sideRoom = 15;
/// As its process's own window, a budget's opens on the most rows and on the columns up to the type, as the main window
/// does in that role, this much wider than its grid. On a screen of exactly the narrow width, it takes all of the
/// screen's width but the margin.
constexpr int ownWindowSideRoom = 20;
constexpr int narrowScreen = 800;
constexpr int narrowScreenMargin = 4;

/// As its process's own window, any but a budget's opens this large, in the middle of its screen.
constexpr QSize processWindowSize{1180, 525};

QWidget* framed(QWidget* content, const char* look, QMargins margins)
{
    auto* frame = new QFrame;
    theme::setLook(frame, look);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(margins);
    row->addWidget(content);
    return frame;
}

} // namespace

GridDialog::GridDialog(QWidget* owner, PopupContext context, PopupQuery query)
    : Dialog(owner, u"frmGridDialog"_s, popupTitle(query, context.filePath)), context_(std::move(context)),
      query_(std::move(query)), session_(context_.services, context_.file, {}, [this] {
          return readPopupLines(context_.services, context_.file, query_, result_.dataChanged);
      })
{
    // Its title bar offers no close box: the window closes through its own buttons.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    readLines();
    arrange();
    connect(&session_, &LedgerSession::stored, this, [this] { result_.dataChanged = true; });
    connect(&session_, &LedgerSession::loaded, this, &GridDialog::linesLoaded);
    // Whoever opened the window hears of a refresh even when a new line kept it from reading.
    connect(&session_, &LedgerSession::keptUnread, this, [this] {
        if (context_.refreshed)
            context_.refreshed();
    });
    connect(&session_, &LedgerSession::emptied, this, [this] {
        if (!staysOpenWithoutLines())
            done(hasRole<ReportLines>(query_) ? Rejected : Accepted);
    });
}

GridDialog::~GridDialog()
{
    // A child would otherwise outlive the session.
    delete pane_;
}

void GridDialog::readLines()
{
    LedgerPolicy policy = popupPolicy(query_, session_, context_.isProcessWindow);
    policy.readsAnotherWindowsFile = context_.readsAnotherWindowsFile;
    session_.setPolicy(std::move(policy));
    session_.setColumns(popupColumns(query_, session_.columns()));
    if (const auto* sync = std::get_if<SyncLines>(&query_))
        session_.setLinkMarks({.balancingLine = findBalancingLine(context_.file, *sync)});
    if (const auto* budget = std::get_if<BudgetLines>(&query_)) {
        const auto line = budget->proposed ? LineStore(context_.file, context_.services.clock).find(*budget->proposed)
                                           : Budget(context_.file, context_.services.clock).find(budget->budgetId);
        if (!line)
            throw Failure(u"שורת התקציב אינה נמצאת עוד בקובץ. יש לרענן את הפקובה"_s);
        budgetLine_ = line->ref;
    }
    session_.sortLines(context_.sort);
    Ledger ledger = readPopupLines(context_.services, context_.file, query_, result_.dataChanged);
    // The first reading takes the marks of typed lines off and opens on the top row; a refresh goes to such a line.
    ledger.newLine.reset();
    // Bad lines are there to have their amounts typed.
    if (!hasRole<BadLines>(query_))
        tellOfUnreadAmounts(context_.services.prompts, countUnreadAmounts(ledger.lines));
    session_.show(std::move(ledger));
}

void GridDialog::arrange()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);
    body()->setContentsMargins({});
    body()->setSpacing(0);

    label_ = wrappingLabel("LblFileName", popupLabel(query_, context_.filePath, session_), "fileName");
    body()->addWidget(framed(label_, session_.policy().isMergedFull ? "mergedFileStrip" : "fileStrip",
                             {theme::margin, theme::spacing, theme::margin, theme::spacing}));
    const auto* budget = std::get_if<BudgetLines>(&query_);
    const bool explains = !budgetLine_ || (budget && budget->isOfReconciliation);
    if (const QString text = popupExplanation(query_, context_.isProcessWindow); !text.isEmpty() && explains) {
        // The strip is 28 pixels high; a text too long for one line makes it taller.
        QLabel* explanation = wrappingLabel("lblPopup", text, "notice");
        explanation->setMinimumHeight(28);
        body()->addWidget(framed(explanation, "", {theme::spacing, 0, theme::spacing, 0}));
    }

    pane_ = new LedgerPane(session_);
    if (context_.isFindBehindOpen && context_.closeFindBehind) {
        pane_->setFindBehind(context_.isFindBehindOpen);
        connect(pane_, &LedgerPane::requested, this, [this](LedgerPane::Request request) {
            if (request == LedgerPane::Request::CloseFind)
                context_.closeFindBehind();
        });
    }
    if (budgetLine_)
        pane_->showBudgetStrips(*budgetLine_);
    auto* commands = new PopupCommands(*this);
    body()->addWidget(commands);
    body()->addWidget(pane_, 1);
    partOfARow_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    body()->addItem(partOfARow_);

    // Enter belongs to the grid, so the highlighted button is not the default one.
    if (hasRole<ReportLines>(query_)) {
        addCancel(u"סגור"_s);
    } else {
        // Started on its own to correct a file's bad lines, the window may also delete them all at once, with the
        // button on the right of OK.
        if (context_.isProcessWindow && hasRole<BadLines>(query_)) {
            QPushButton* all = addButton(u"cmdDelAll"_s, u"מחק הכל"_s, u"delete_sweep"_s);
            all->setEnabled(context_.file.isWritable());
            connect(all, &QPushButton::clicked, this, [this] { deleteAllLines(session_); });
        }
        addOk(u"אישור"_s, u"cmdOk"_s)->setDefault(false);
        addCancel(hasRole<BadLines>(query_) ? u"יציאה"_s : u"ביטול"_s);
        // A window of its own has OK and Cancel in the middle, under the grid.
        if (context_.isProcessWindow)
            centreButtons();
    }
    commands->addBesideOk();
    sizeFirst();
    enableGrid();
    pane_->setFocus();
}

void GridDialog::sizeFirst()
{
    const QScreen& screen = *this->screen();
    const bool isOwnWindow = context_.isProcessWindow;
    if (isOwnWindow && !budgetLine_)
        return resize(processWindowSize.boundedTo(screen.availableSize()));
    GridView& grid = pane_->grid();
    int width = usualWidth;
    // The grid takes as many rows as it shows, within bounds, and the window what the rest needs besides.
    int rows = std::clamp(session_.rows().count() + 1, fewestRows, mostRows);
    if (budgetLine_) {
        width = (isOwnWindow ? ownWindowSideRoom : sideRoom) + 2 * grid.frameWidth() +
                grid.verticalScrollBar()->sizeHint().width();
        const LedgerColumn last = isOwnWindow ? LedgerColumn::Type : LedgerColumn::Out;
        for (int column = 0; column <= toInt(last); ++column)
            width += grid.isColumnHidden(column) ? 0 : grid.columnWidth(column);
        if (isOwnWindow) {
            rows = mostRows;
            // Frame included.
            if (screen.size().width() == narrowScreen)
                width = fittingSize(*this, screen.size()).width() - narrowScreenMargin;
        }
    }
    int gridHeight =
        grid.horizontalHeader()->sizeHint().height() + (rows - 1) * GridView::rowPixels + 2 * grid.frameWidth();
    int columnsWidth = 0;
    for (int column = 0; column < grid.model()->columnCount(); ++column)
        columnsWidth += grid.isColumnHidden(column) ? 0 : grid.columnWidth(column);
    if (columnsWidth > width - 2 * grid.frameWidth() - grid.verticalScrollBar()->sizeHint().width())
        gridHeight += grid.horizontalScrollBar()->sizeHint().height();
    grid.setFixedHeight(gridHeight);
    resize(width, 0);
    adjustSize();
    const QSize size(width, height());
    grid.setMinimumHeight(0);
    grid.setMaximumHeight(QWIDGETSIZE_MAX);
    resize(size.boundedTo(screen.availableSize()));
}

void GridDialog::resizeEvent(QResizeEvent* event)
{
    Dialog::resizeEvent(event);
    fitWholeRows();
}

void GridDialog::fitWholeRows()
{
    // However the window is sized, the grid shows whole rows, and the bands below it follow it.
    const GridView& grid = pane_->grid();
    const QScrollBar& scrollBar = *grid.horizontalScrollBar();
    const int room = grid.height() + partOfARow_->sizeHint().height();
    const int aroundRows = grid.horizontalHeader()->height() + 2 * grid.frameWidth() +
                           (scrollBar.isVisibleTo(&grid) ? scrollBar.height() : 0);
    const int rest = std::max(room - aroundRows, 0) % GridView::rowPixels;
    if (rest == partOfARow_->sizeHint().height())
        return;
    partOfARow_->changeSize(0, rest, QSizePolicy::Minimum, QSizePolicy::Fixed);
    body()->invalidate();
}

PopupResult GridDialog::showLines()
{
    const bool hasLines = session_.rows().count() > 0;
    if (!hasLines && hasRole<SummaryLines>(query_))
        sayNoLines(context_.services.prompts);
    if (hasLines || staysOpenWithoutLines())
        exec();
    else
        closeWithoutLines();
    result_.isAccepted = result() == Accepted && context_.file.isWritable();
    return result_;
}

QString GridDialog::label() const
{
    return label_->text();
}

void GridDialog::linesLoaded()
{
    label_->setText(popupLabel(query_, context_.filePath, session_));
    if (context_.refreshed)
        context_.refreshed();
    enableGrid();
    if (session_.rows().count() > 0)
        return;
    if (hasRole<SummaryLines>(query_))
        sayNoLines(context_.services.prompts);
    // Queued: when it was a deletion that left no line, that closes the window first and in its own way.
    const auto close = [this] {
        if (isVisible() && !staysOpenWithoutLines())
            closeWithoutLines();
    };
    QMetaObject::invokeMethod(this, close, Qt::QueuedConnection);
}

void GridDialog::enableGrid()
{
    // A window that stays open without lines shows an empty grid that takes no keys; a budget's strips still do.
    pane_->grid().setEnabled(session_.rows().count() > 0);
}

bool GridDialog::staysOpenWithoutLines() const
{
    return hasRole<BudgetLines>(query_) || hasRole<SummaryLines>(query_);
}

void GridDialog::closeWithoutLines()
{
    const bool isUnmatched = isSyncStep(query_, SyncLines::Step::UnmatchedLedgerLines);
    if (!hasRole<ReportLines>(query_) && !isUnmatched)
        sayNoLines(context_.services.prompts);
    // Lines that the user took out of the list are settled, like deleted ones.
    done(hasRole<BadLines>(query_) || (isUnmatched && result_.dataChanged) ? Accepted : Rejected);
}

void GridDialog::accept()
{
    // A refused text has had its say and its cell shows what is stored, so the lines are checked all the same. A window
    // that may only read checks its lines too; its OK then answers as a cancel does.
    session_.leaveCell();
    // The faulty line comes to the top before the user is told of it.
    const auto toTop = [this] { pane_->grid().setTopRow(session_.cursor().row); };
    if (!checkLines(session_, toTop) || !session_.finishEditing())
        return pane_->setFocus();
    // Bad lines are accepted as they show, where a missing amount is an empty cell: 0.
    const auto storeMissing = [this] { storeMissingAmountsAsZero(context_.file, session_.rows().lines()); };
    if (hasRole<BadLines>(query_) && context_.file.isWritable() && !guarded(context_.services.prompts, storeMissing))
        return pane_->setFocus();
    Dialog::accept();
}

void GridDialog::reject()
{
    // Closing a report's lines cancels nothing, so what is being typed is kept.
    if (!hasRole<ReportLines>(query_) || session_.finishEditing())
        Dialog::reject();
    else
        pane_->setFocus();
}

void GridDialog::keyPressEvent(QKeyEvent* event)
{
    // One Escape too many in an editor must not throw away the whole window's work.
    const bool isOnButton = qobject_cast<QPushButton*>(focusWidget());
    if (isOnButton && event->key() != Qt::Key_Escape)
        Dialog::keyPressEvent(event);
}

} // namespace pekova
