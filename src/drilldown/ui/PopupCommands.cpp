#include "drilldown/ui/PopupCommands.h"

#include "classification/ui/Editors.h"
#include "drilldown/BudgetSheet.h"
#include "drilldown/PopupTexts.h"
#include "drilldown/ui/GridDialog.h"
#include "entry/ui/BudgetCommands.h"
#include "ledger/Budget.h"
#include "ledger/ChangeGate.h"
#include "ledger/IgnoreAlways.h"
#include "ledger/ui/LedgerExporting.h"
#include "ledger/ui/LedgerPane.h"
#include "ledger/ui/LedgerPrinting.h"
#include "ledger/ui/MoveOrCopyDialog.h"
#include "widgets/Buttons.h"
#include "widgets/HelpPages.h"
#include "widgets/Icons.h"
#include "widgets/Theme.h"

#include <QMenu>

namespace pekova {

PopupCommands::PopupCommands(GridDialog& window) : window_(window), session_(window.session())
{
    setObjectName("frameGeneralTaskpane");
    theme::setLook(this, "pane");
    addLineCommands();
    addBudgetCommands();
    addOutputCommands();
    addButtons();

    connect(&window.pane(), &LedgerPane::menuRequested, this, &PopupCommands::showMenu);
    connect(&window.pane(), &LedgerPane::requested, this, [this](LedgerPane::Request request) {
        if (request == LedgerPane::Request::Help)
            openHelpPage(session_.services(), HelpPage::Manual);
        else if (request == LedgerPane::Request::Print)
            isEnabled(u"uctlPrint"_s) ? run(u"uctlPrint"_s) : traceRefusedKey();
        else if (request == LedgerPane::Request::SubtractFromBudget)
            run(standsBesideOk(u"uctlCancelSubtraction"_s) ? u"uctlCancelSubtraction"_s : u"uctlSubt"_s);
    });
}

void PopupCommands::addLineCommands()
{
    const LedgerPolicy& policy = session_.policy();
    const bool isReport = hasRole<ReportLines>(window_.query());
    const bool addsBankLines = isSyncStep(window_.query(), SyncLines::Step::UnmatchedBankLines);
    // The bank lines to add do without it; the lines of one link show it, but may not lose one of them.
    const bool showsDelete = !addsBankLines && !hasRole<BudgetLines>(window_.query());
    const auto colour = [this](OwnColour which) { return [this, which] { window_.pane().chooseOwnColour(which); }; };

    commands_.insert({
        {"uctlAddLine", {"הוסף", "add_circle", isReport, Changing, [this] { session_.addLine(); }}},
        {"mnuDuplicate", {"שכפל", "content_copy", isReport, Changing, [this] { session_.duplicateLine(); }}},
        {"uctlDelete", {"מחק", "delete", showsDelete, Changing, [this] { deleteLines(session_); }, policy.mayDelete}},
        {"uctlRefresh",
         {.caption = "רענן",
          .glyph = "refresh",
          .needs = ALine,
          .action = [this] { session_.refresh(); },
          .needsWritableFile = true}},
        {"uctlMove", {"העבר", "swap_horiz", isReport, ALine, [this] { moveOrCopyLines(&window_, session_); }}},
        {"mnuMoveToIgnoreAlways",
         {"העבר לחריגים", "block", policy.deleteRefusal.isEmpty(), Changing, [this] { moveToIgnoreAlways(session_); }}},
        {"mnuAutoPair", {"הוסף לשיוך אוטומטי", "link", true, Changing, [this] { addAutoPairRule(); }, addsBankLines}},
        {"mnuOwnForeColor", {"צבע ידני לטקסט", "text_format", true, Changing, colour(OwnColour::Text)}},
        {"mnuOwnBackColor", {"צבע ידני לרקע", "format_paint", true, Changing, colour(OwnColour::Background)}},
        {"mnuClearOwnColors",
         {"איפוס צבעים ידניים", "format_color_reset", true, Changing, [this] { clearOwnColours(session_); }}},
    });
}

void PopupCommands::addBudgetCommands()
{
    using enum SyncLines::Step;
    const PopupQuery& query = window_.query();
    // The reports by kind, by type and by kinds and detail offer it, and those of a day do not. The rows behind a
    // summary offer it only in the process's own window, as its main window would.
    const auto* report = std::get_if<ReportLines>(&query);
    using enum ReportLines::Style;
    const bool makesBudgets =
        (report && (report->style == ByKind || report->style == ByType || report->style == ByKindsAndDetail)) ||
        (hasRole<SummaryLines>(query) && window_.context().isProcessWindow) || isSyncStep(query, UnmatchedLedgerLines);
    const auto showDetails = [this](QWidget* owner, const Line& budget) {
        openPopupOver(session_, owner, window_.context(), budgetLinesOf(budget));
    };
    const auto editBudget = [this, showDetails] { budgetLineClicked(&window_, session_, showDetails); };
    const auto subtract = [this] { subtractFromBudgetClicked(&window_, session_, BudgetProposal::First); };

    commands_.insert({
        {"uctlBudget", {"שורת תקציב", "account_balance_wallet", makesBudgets, Changing, editBudget}},
        {"uctlSubt", {"הפחת מתקציב", "remove_circle", isSyncStep(query, UnmatchedBankLines), Changing, subtract}},
        {"uctlCancelSubtraction",
         {"בטל הורדה", "undo", hasRole<BudgetLines>(query), Changing, [this] { cancelSubtraction(); }}},
    });
}

void PopupCommands::addOutputCommands()
{
    const auto support = [this] { openHelpPage(session_.services(), HelpPage::SupportForm); };
    commands_.insert({
        {"uctlPrint", {"הדפס", "print", true, ALine, [this] { print(); }}},
        {"uctlSaveTo", {"יצא לאקסל", "grid_on", true, ALine, [this] { saveToWorkbook(); }}},
        {"uctlHelp", {"תמיכה", "help_outline", true, Nothing, support}},
    });
}

void PopupCommands::addButtons()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(theme::spacing, 3, theme::spacing, 3);
    row->setSpacing(theme::spacing / 2);
    const auto add = [&](const QString& id, TaskpaneButton::Variant variant) {
        const Command& command = commands_.at(id);
        if (!command.isOffered || standsBesideOk(id))
            return;
        auto* button = new TaskpaneButton(id, command.caption, command.glyph, variant);
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
        attach(button, id);
    };
    for (const char* id : {"uctlAddLine", "uctlDelete", "uctlRefresh", "uctlMove", "uctlBudget", "uctlSubt",
                           "uctlCancelSubtraction", "uctlPrint", "uctlSaveTo"})
        add(id, TaskpaneButton::Variant::Black);
    row->addStretch();
    add("uctlHelp", TaskpaneButton::Variant::Red);
}

void PopupCommands::attach(QPushButton* button, const QString& id)
{
    const auto enable = [this, button, id] { button->setEnabled(isEnabled(id)); };
    enable();
    connect(&session_, &LedgerSession::rearranged, button, enable);
    connect(&session_, &LedgerSession::pendingLineChanged, button, enable);
    connect(button, &QAbstractButton::clicked, this, [this, id] { run(id); });
}

void PopupCommands::addBesideOk()
{
    if (standsBesideOk(u"uctlSubt"_s))
        attach(window_.addSideButton(u"cmdSubt1"_s, u"הורד מתקציב"_s, u"remove_circle"_s), u"uctlSubt"_s);
    else if (standsBesideOk(u"uctlCancelSubtraction"_s))
        attach(window_.addSideButton(u"cmdSubt1"_s, u"בטל הורדה"_s, u"undo"_s), u"uctlCancelSubtraction"_s);
}

bool PopupCommands::standsBesideOk(const QString& id) const
{
    return (id == u"uctlSubt"_s || id == u"uctlCancelSubtraction"_s) && commands_.at(id).isOffered &&
           window_.context().isProcessWindow;
}

void PopupCommands::showMenu(QPoint position)
{
    // The menu's commands are about the row that was clicked.
    session_.unmarkAll();
    auto* menu = new QMenu(&window_);
    menu->setObjectName("mnuContext");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Every role lists the items of a report's lines and greys those that it refuses. Outside a report the menu's
    // refresh is greyed too, though the button refreshes; the way back to the main window is never open from here.
    const bool isPopup = !hasRole<ReportLines>(window_.query());
    const auto add = [&](const QString& id, const QString& commandId, bool isGreyed = false, QString caption = {}) {
        const Command& command = commands_.at(commandId);
        QAction* action = menu->addAction(glyphIcon(command.glyph), caption.isEmpty() ? command.caption : caption);
        action->setObjectName(id);
        action->setEnabled(!isGreyed && command.isOffered && isEnabled(commandId));
        // Queued, so that the menu is gone and the grid has the focus again.
        connect(
            action, &QAction::triggered, this, [this, commandId] { run(commandId); }, Qt::QueuedConnection);
    };
    QAction* back = menu->addAction(glyphIcon(u"home"_s), u"חזרה לראשי"_s);
    back->setObjectName(u"mnuBackToMain"_s);
    back->setEnabled(false);
    add(u"mnuAddLine"_s, u"uctlAddLine"_s);
    add(u"mnuDuplicate"_s, u"mnuDuplicate"_s);
    // The menu always offers to delete; the command itself says no, or does nothing, where the role keeps its lines.
    QAction* remove =
        menu->addAction(glyphIcon(commands_.at(u"uctlDelete"_s).glyph), commands_.at(u"uctlDelete"_s).caption);
    remove->setObjectName(u"mnuDelete"_s);
    connect(
        remove, &QAction::triggered, this,
        [this] {
            guarded(session_.services().prompts, [this] { deleteLines(session_); });
            window_.pane().setFocus();
        },
        Qt::QueuedConnection);
    add(u"mnuRefresh"_s, u"uctlRefresh"_s, isPopup);
    // These two have a key of their own in the menu, as in the main window's.
    add(u"mnuMove"_s, u"uctlMove"_s, false, u"ה&עבר"_s);
    if (commands_.at(u"uctlSubt"_s).isOffered && !standsBesideOk(u"uctlSubt"_s))
        add(u"mnuSubt"_s, u"uctlSubt"_s, false, u"ה&פחת מתקציב"_s);
    for (const char* id : {"mnuMoveToIgnoreAlways", "mnuAutoPair"})
        add(id, id);
    menu->addSeparator();
    for (const char* id : {"mnuOwnForeColor", "mnuOwnBackColor", "mnuClearOwnColors"})
        add(id, id);
    menu->popup(position);
}

bool PopupCommands::isEnabled(const QString& id) const
{
    const Command& command = commands_.at(id);
    const bool hasLine = session_.currentLine() && !session_.pendingRow();
    return command.isOffered && command.mayRun && (hasLine || command.needs == Nothing) &&
           (session_.isWritable() || command.needs != Changing) &&
           (!command.needsWritableFile || session_.file().isWritable() || session_.policy().readsAnotherWindowsFile);
}

void PopupCommands::run(const QString& id)
{
    // Storing the cell may take its line away, so the state is asked for after that.
    if (isEnabled(id) && session_.leaveCell() && isEnabled(id))
        guarded(session_.services().prompts, commands_.at(id).action);
    window_.pane().setFocus();
}

void PopupCommands::cancelSubtraction()
{
    // Beside OK the button gives the amount back in silence: the line leaves the list, and its mark as one of the
    // budget's details goes too.
    pekova::cancelSubtraction(session_, session_.currentLine()->ref,
                              standsBesideOk(u"uctlCancelSubtraction"_s) ? CancelNotice::Silent : CancelNotice::Told,
                              {}, Budget::Marker::Cleared);
}

void PopupCommands::addAutoPairRule()
{
    const Line& line = *session_.currentLine();
    const auto rule =
        session_.ledger().autoPairing.ruleFor(line.detail, line.comment, line.kind ? line.kind->side : Side::Expense);
    session_.forgetUndo();
    const auto saySoLater = [this] {
        session_.services().prompts.warn(u"שים לב!!! השינויים יכנסו לתוקף רק לאחר סיום התאמת בנק"_s);
    };
    editAutoPairs(&window_, {session_.file(), session_.services(), saySoLater}, rule);
}

void PopupCommands::print()
{
    const QString explanation = popupExplanation(window_.query(), window_.context().isProcessWindow);
    // The preview stands over the window, smaller than the main window's.
    constexpr QSize previewSize(1000, 600);
    printLedger(&window_, session_, window_.pane().navigation(),
                {.filePath = window_.context().filePath,
                 .caption = explanation.isEmpty() ? window_.label() : explanation,
                 .marksResetDate = false},
                {}, PrintTarget::Preview, previewSize);
}

void PopupCommands::saveToWorkbook()
{
    const auto budgetLine = window_.budgetLine();
    exportLedger(&window_, session_,
                 {.filePath = window_.context().filePath,
                  .title = window_.label(),
                  .kind = ExportKind::DrillDown,
                  .script = budgetLine ? budgetStripsScript(session_, *budgetLine) : SheetScript()},
                 &window_.pane().navigation());
}

} // namespace pekova
