#include "mainwindow/ui/Finding.h"

#include "core/FileDefaults.h"
#include "ledger/ui/GridView.h"
#include "ledger/ui/LedgerPane.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Ribbon.h"
#include "mainwindow/ui/Subjects.h"
#include "view/ui/FindDialog.h"
#include "view/ui/ReplaceDialog.h"

namespace pekova {
namespace {

constexpr int usualConfirmDigits = 4;
/// The two cells of a found pair, nearly black with white text, until the cursor leaves each.
constexpr QColor matchBackground{1, 0, 0};
constexpr QColor matchText{255, 255, 255};

} // namespace

void connectFindCommands(MainWindow& window)
{
    window.state<Finding>().addCommands();
}

Finding::Finding(MainWindow& window) : window_(window), ledger_(window.session()), memory_(searchMemoryOf(window))
{
    connect(&window.session(), &LedgerSession::cursorMoved, this, &Finding::forgetMatch);
    connect(&window.pane().grid(), &GridView::focusChanged, this,
            [this](bool hasFocus) { isMainGridActive_ |= hasFocus; });
    connect(&window.pane(), &LedgerPane::requested, this, [this](LedgerPane::Request request) {
        if (request == LedgerPane::Request::CloseFind)
            closeDialogs(false);
    });
    // Whatever is pressed in the ribbon runs with neither dialog open; the other buttons and the menus leave them.
    window.ribbon().setBeforeEachPress([this] { closeDialogs(); });
}

Finding::~Finding()
{
    delete find_;
    delete replace_;
}

void Finding::addCommands()
{
    CommandTable& commands = window_.commands();
    // The ribbon gives the ledger the focus after a command, but a search dialog takes it once it has opened.
    commands.add("btnFind", {.action = [this] { showDialog<FindDialog>(); }, .keepsFocus = true});
    commands.add("btnSyncFind", {.action = [this] { showDialog<FindDialog>(); }, .keepsFocus = true});
    // A replacement is never undone, so Ctrl+Z no longer puts back the cell typed before the dialog opened.
    const auto showReplace = [this] {
        window_.session().forgetUndo();
        showDialog<ReplaceDialog>();
    };
    commands.add("btnReplace", {.action = showReplace, .writes = true, .keepsFocus = true});
    commands.add("btnReplace2", {.action = showReplace, .writes = true, .keepsFocus = true});

    const Condition hasBank = [this] { return hasBankGrid(); };
    const Condition showsMatch = [this] { return match_.has_value(); };
    const auto addMatchCommand = [&](const QString& id, Direction direction, const Condition& isVisible = {}) {
        commands.add(id, {.action = [this, direction] { findMatch(direction); },
                          .isEnabled = hasBank,
                          .isVisible = isVisible,
                          .keepsFocus = true});
    };
    addMatchCommand("findNext", Direction::Forward);
    addMatchCommand("findPrevious", Direction::Backward);
    addMatchCommand("uctlFindMatch", Direction::Forward, std::not_fn(showsMatch));
    addMatchCommand("uctlNextMatch", Direction::Forward, showsMatch);
    addMatchCommand("uctlPrevMatch", Direction::Backward, showsMatch);
}

void Finding::setBankGrid(GridView* view, BankHooks hooks)
{
    closeDialogs();
    forgetMatch();
    std::vector<SearchedColumn> columns;
    for (const LedgerColumn column : dataColumns) {
        if (isSearchable(column))
            columns.push_back(searchedColumn(column));
    }
    bankView_ = view;
    bank_.emplace(*view, u"בנק"_s, columns, SearchedTable::Hooks{hooks.moveTo, hooks.isBelowReset, hooks.isLinked});
    markPair_ = std::move(hooks.markPair);
    isMainGridActive_ = true;
    connect(view, &GridView::focusChanged, this, [this](bool hasFocus) { isMainGridActive_ &= !hasFocus; });
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, &Finding::forgetMatch);
    connect(view, &QObject::destroyed, this, [this] { closeDialogs(); });
}

GridView* Finding::matchSource() const
{
    if (!match_)
        return nullptr;
    return match_->isInBank ? &window_.pane().grid() : bankView_.data();
}

bool Finding::hasBankGrid() const
{
    return bankView_ && window_.isReconciling();
}

template <typename SearchDialogType>
void Finding::showDialog()
{
    if (!isSearchable(window_.session().cursor().column))
        return;
    SearchContext context{window_.services().prompts, memory_, {&ledger_, &window_.pane().grid()}, &window_.session()};
    if (hasBankGrid())
        context.bank = {&*bank_, bankView_};
    constexpr bool isFind = std::is_same_v<SearchDialogType, FindDialog>;
    QPointer<SearchDialog>& dialog = isFind ? find_ : replace_;
    // Opened again, it starts afresh from the cursor.
    if (dialog)
        dialog->close();
    dialog = new SearchDialogType(&window_, context);
    const auto isFindShown = [this] { return find_ && find_->isVisible(); };
    window_.pane().setFindOpen(isFind || isFindShown());
    connect(dialog, &QDialog::finished, this, [this, isFind, isFindShown] {
        window_.pane().setFindOpen(!isFind && isFindShown());
        window_.activateWindow();
    });
    dialog->start();
}

void Finding::closeDialogs(bool alsoReplace)
{
    if (find_)
        find_->close();
    if (replace_ && alsoReplace)
        replace_->close();
}

void Finding::findMatch(Direction direction)
{
    if (window_.pane().isFindOpen())
        return;
    if (match_) {
        const ShownMatch shown = *match_;
        showMatch(shown, (shown.isInBank ? bank_->cursor() : ledger_.cursor()).row, direction);
        return;
    }
    const SearchedGrid& source = isMainGridActive_ ? static_cast<SearchedGrid&>(ledger_) : *bank_;
    const GridPlace cell = source.cursor();
    const auto column = static_cast<LedgerColumn>(cell.column);
    if (!isSearchable(column) || !source.holdsLine(cell.row))
        return;
    const auto digits = fileDefault<int>(window_.session().file(), u"NDigitsForConfirmComparison"_s);
    memory_ = {source.text(cell).trimmed()};
    showMatch({{memory_.text, column, digits.value_or(usualConfirmDigits)}, isMainGridActive_}, -1, Direction::Forward);
}

void Finding::showMatch(const ShownMatch& match, int afterRow, Direction direction)
{
    SearchedGrid& grid = match.isInBank ? static_cast<SearchedGrid&>(*bank_) : ledger_;
    if (!pekova::findMatch(grid, window_.services().prompts, match.query, afterRow, direction))
        return;
    (match.isInBank ? *bankView_ : window_.pane().grid()).setFocus();
    markPair_(ledger_.cursor().row, bank_->cursor().row);
    for (GridView* view : {&window_.pane().grid(), bankView_.data()})
        view->paintCurrentCell(matchBackground, matchText);
    match_ = match;
}

void Finding::forgetMatch()
{
    if (std::exchange(match_, {}))
        window_.commands().refresh();
}

} // namespace pekova
