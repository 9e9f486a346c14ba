#include "mainwindow/ui/BankSync.h"

#include "accounts/ui/SelectAccountDialog.h"
#include "banksync/BankWorkbook.h"
#include "banksync/DownloadedData.h"
#include "banksync/Downloader.h"
#include "banksync/ui/BankConfigurationDialog.h"
#include "banksync/ui/BankGrid.h"
#include "banksync/ui/BankPane.h"
#include "banksync/ui/MatchesDialog.h"
#include "banksync/ui/SyncDialogs.h"
#include "banksync/ui/WaitNote.h"
#include "core/FileDefaults.h"
#include "core/JetConversion.h"
#include "core/Texts.h"
#include "drilldown/ui/Popup.h"
#include "import/ImportedLines.h"
#include "ledger/ui/GridView.h"
#include "mainwindow/ui/Finding.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Ribbon.h"
#include "platform/Folders.h"
#include "widgets/ProgressRing.h"
#include "workbook/ui/SheetExport.h"

#include <QApplication>

namespace pekova {

namespace {

constexpr std::chrono::milliseconds dialogPatience{200};

Currency currencyOf(const DataFile& file)
{
    // Letter for letter, as every other reading of the file's currency: a name with a blank after it is no currency.
    return getCurrencyIndex(fileDefault<QString>(file, u"Currency"_s).value_or(QString()));
}

bool goesOnWithoutImport(const DataFile& file, Services services)
{
    const auto last = file.value<QDate>(u"SELECT max(LastImportDate) FROM HHHDefaults"_s);
    return !last || *last >= services.clock.today() ||
           services.prompts.askYesNo(
               u"המערכת מצאה שלא ביצעת יבוא היום והינך מנסה לבצע התאמת בנק, האם ברצונך להמשיך?"_s);
}

Answer askAboutLeaving(Prompts& prompts, const QString& text, Message::Buttons buttons,
                       std::optional<Answer> unattended = {})
{
    return prompts.show({.text = text,
                         .icon = Message::Icon::Question,
                         .buttons = buttons,
                         .title = u"יציאה"_s,
                         .unattended = unattended});
}

void setReconciling(LedgerSession& session, bool isOn)
{
    LedgerPolicy policy = session.policy();
    policy.isReconciling = isOn;
    session.setPolicy(std::move(policy));
}

} // namespace

BankSync::BankSync(MainWindow& window) : window_(window) {}

BankSync::~BankSync() = default;

BankSync::State BankSync::state() const
{
    if (sync_)
        return sync_->phase() == Reconciliation::Phase::Manual ? State::Manual : State::Automatic;
    if (downloader_)
        return State::Waiting;
    return pane_ ? State::BankMenu : State::Full;
}

void BankSync::start()
{
    DataFile& file = window_.session().file();
    const BankAccount account = BankAccount::load(file);
    if (account.iBank == BankAccount::workbookBank) {
        window_.services().prompts.warn(u"המערכת מוגדרת להתאמה מקובץ, יש לאפס נתוני חשבון כדי לבצע התאמת בנק רגילה."_s);
    } else if (goesOnWithoutImport(file, window_.services())) {
        prepare();
        // The window stays whole until the bank's rows arrive.
        if (options_.isAuto && account.isListedBank()) {
            download(account);
        } else {
            split();
            pane_->showMenu(options_.isAuto);
        }
    }
}

void BankSync::startFromWorkbook(BankRows rows, const QString& path)
{
    DataFile& file = window_.session().file();
    BankAccount account = BankAccount::load(file);
    account.iBank = BankAccount::workbookBank;
    account.save(file);
    // The workbook stands for the account: its rows are kept as a download's are, and read from there.
    account.accountNum = workbookAccount(path);
    const DataFile data(writeWorkbookBankData(rows, path), DataFile::Access::ReadOnly);
    BankRows kept = DownloadedData(data, account).rows(currencyOf(file) == Currency::Shekel);
    account.accountNum = shownPath(path);
    prepare();
    split();
    begin(std::move(kept), account.caption());
}

void BankSync::prepare()
{
    LedgerSession& session = window_.session();
    options_ = SyncOptions::load(session.file(), session.services().settings);
    window_.closeView();
    window_.goBackToMainNow();
    window_.ribbon().openTab(u"tab_banksync"_s);
}

void BankSync::split()
{
    LedgerSession& session = window_.session();
    pane_ = new BankPane(fileDefault<QDate>(session.file(), u"lastBankSyncSuccess"_s));
    connect(pane_, &BankPane::bankChosen, this, [this](int iBank) {
        if (state() == State::BankMenu)
            guarded(window_.services().prompts, [&] { chooseBank(iBank); });
    });
    connect(pane_, &BankPane::maxDayDiffRequested, this, [this] {
        int& days = options_.maxDayDiffForMatch;
        days = askMaxDayDiff(&window_, window_.services().prompts, days).value_or(days);
    });
    window_.showView({.lowerPane = pane_, .isReconciliation = true, .closed = [this] { restore(); }});
    setReconciling(session, true);
}

void BankSync::chooseBank(int iBank)
{
    BankAccount account = BankAccount::load(window_.session().file());
    account.iBank = iBank;
    // This run goes without the engine; the file keeps the option.
    if (bankLacksTheEngine(iBank))
        options_.useFireFox = false;
    if (account.isDemo) {
        load(window_.session().file(), account);
    } else {
        // The whole window waits for the download.
        window_.closeView();
        download(account);
    }
}

void BankSync::download(const BankAccount& account)
{
    DataFile& file = window_.session().file();
    const DownloadRequest request{account, options_, currencyOf(file)};
    downloader_ = std::make_unique<Downloader>(window_.services(), request);
    // Once the downloader is about to run without the engine, the option goes off in the file too.
    if (downloaderComponent(request) != u"cnetfx")
        connect(downloader_.get(), &Downloader::starting, this, [this] {
            options_.useFireFox = false;
            setFileDefault(window_.session().file(), u"useFireFox"_s, false);
        });
    if (!waitNote_) {
        waitNote_ = new WaitNote;
        window_.addBottomPane(waitNote_);
    }
    connect(downloader_.get(), &Downloader::progressed, waitNote_, &WaitNote::say);
    // Queued, since the downloader does not survive its end.
    connect(
        downloader_.get(), &Downloader::succeeded, this, [=, this] { downloadEnded(account, true); },
        Qt::QueuedConnection);
    connect(
        downloader_.get(), &Downloader::failed, this, [=, this] { downloadEnded(account, false); },
        Qt::QueuedConnection);
    downloader_->start();
    window_.commands().refresh();
}

void BankSync::downloadEnded(const BankAccount& account, bool hasSucceeded)
{
    if (!downloader_)
        return;
    // An open dialog may hold a transaction of its own, inside which the reconciliation's must not begin.
    if (QApplication::activeModalWidget())
        return QTimer::singleShot(dialogPatience, this, [=, this] { downloadEnded(account, hasSucceeded); });

    Prompts& prompts = window_.services().prompts;
    const std::unique_ptr<Downloader> downloader = std::move(downloader_);
    stopWaiting();
    const bool wasRead = hasSucceeded && guarded(prompts, [&] {
                             convertIfJet(downloader->dataPath());
                             const DataFile data(downloader->dataPath(), DataFile::Access::ReadOnly);
                             split();
                             load(data, account);
                         });
    if (wasRead || sync_)
        return;
    window_.closeView();
    prompts.reportError(
        u"עדכון הנתונים עבור '%1' נכשל.\nהינך מוחזר/ת למסך הראשי."_s.arg(getFileTitle(window_.filePath())));
}

void BankSync::load(const DataFile& data, const BankAccount& account)
{
    DataFile& file = window_.session().file();
    DownloadedData downloaded(data, account);
    if (auto job = downloaded.workbook(window_.services().settings))
        exportSheet(&window_, window_.services(), std::move(*job));
    const auto choose = [this](const QStringList& accounts) {
        return selectAccount(&window_, accounts, getFileTitle(window_.filePath()));
    };
    if (downloaded.bind(file, window_.services().prompts, choose))
        begin(downloaded.rows(currencyOf(file) == Currency::Shekel), downloaded.account().caption());
    else
        window_.closeView();
}

void BankSync::begin(BankRows rows, const QString& caption)
{
    LedgerSession& session = window_.session();
    if (rows.empty() || !session.finishEditing())
        return window_.closeView();
    const SyncWindows windows{.askRepair = [this](const auto& possible) { return askRepair(&window_, possible); },
                              .review =
                                  [this, &session](const SyncLines& lines) {
                                      PopupContext context{session.services(), session.file(), window_.filePath()};
                                      context.regroupSummaries = [&] {
                                          regroupImportedSummaries(session.file(), session.services().clock);
                                      };
                                      return openPopup(&window_, context, lines).isAccepted;
                                  }};
    sync_ = std::make_unique<Reconciliation>(session, std::move(rows), windows);
    grid_ = std::make_unique<BankGrid>(*sync_, window_.pane().grid());
    pane_->showRows(grid_.get(), caption);
    window_.fitSplit();
    connectGrids();
    connectFind();
    compareBalances();
    if (state() != State::Automatic)
        return;
    if (sync_->finishIfNothingNew())
        leaveIfFinished();
    else if (options_.findMatchesAutomatically)
        findMatches();
}

bool BankSync::bankGridHasFocus() const
{
    return grid_ && grid_->grid().hasFocus();
}

void BankSync::connectGrids()
{
    CommandTable& commands = window_.commands();
    connect(sync_.get(), &Reconciliation::changed, &commands, &CommandTable::refresh);
    connect(&commands, &CommandTable::finished, grid_.get(), [this](const QString& id) {
        if (id.endsWith(u"GoToIpus"))
            grid_->goToResetRow();
    });
    connect(&grid_->grid(), &GridView::focusChanged, pane_, &BankPane::setHasFocus);
    connect(&grid_->grid(), &GridView::focusChanged, &commands, &CommandTable::refresh);
    // As the ledger does, so that a search typed from the bank's rows is in the user's language.
    grid_->grid().typeInEditingLayout(window_.services().settings);
    connect(grid_.get(), &BankGrid::requested, &window_.pane(), &LedgerPane::requested);
    connect(&window_.pane(), &LedgerPane::linkColumnSwept, sync_.get(), [this](int first, int last) {
        if (!window_.session().finishEditing())
            return;
        std::vector<LineRef> lines;
        for (int row = first; row <= last; ++row) {
            if (const Line* line = window_.session().rows().lineAt(row))
                lines.push_back(line->ref);
        }
        sync_->toggleLines(lines);
    });
}

void BankSync::connectFind()
{
    const auto markPair = [this](int ledgerRow, int bankRow) {
        sync_->unmarkAll();
        const Line* line = window_.session().rows().lineAt(ledgerRow);
        if (line && !sync_->links().isLinked(line->ref))
            sync_->toggleLines({line->ref});
        if (bankRow >= 0 && !sync_->links().isRowLinked(bankRow))
            sync_->toggleBankRows({bankRow});
    };
    window_.state<Finding>().setBankGrid(
        &grid_->grid(), {.moveTo = [this](int row, int column) { grid_->moveTo(row, column); },
                         .isLinked = [this](int row) { return sync_->links().isRowLinked(row); },
                         .isBelowReset = [this](int row) { return sync_->bankRows()[row].date > sync_->resetDate(); },
                         .markPair = markPair});
}

void BankSync::compareBalances()
{
    // A correction still being typed counts in the comparison.
    if (!window_.session().finishEditing())
        return;
    grid_->goToResetRow();
    sync_->compareBalances();
    grid_->goToResetRow();
    leaveIfFinished();
}

void BankSync::createRowLink()
{
    const RowLinks& links = sync_->links();
    const std::vector<LineRef> marked = links.markedLines;
    const bool isSeveralLines = marked.size() > 1 && links.markedRows.size() == 1;
    // The keys go back to the grid that a search for a match took its text from, and after several lines to the grid
    // that was in use.
    Finding& finding = window_.state<Finding>();
    GridView* keys = finding.matchSource();
    if (!keys && isSeveralLines && !finding.isMainGridActive())
        keys = &grid_->grid();
    const auto lastKey = [&] { return links.links().empty() ? 0 : links.links().rbegin()->first; };
    const int before = lastKey();
    sync_->createRowLink();
    if (lastKey() != before)
        showReviewedLink(links.links().rbegin()->second, marked);
    keys ? keys->setFocus() : window_.focusLedger();
}

void BankSync::showReviewedLink(const RowLink& link, const std::vector<LineRef>& marked)
{
    // Only a review adds a line to those that were marked: the balancing line.
    if (std::ranges::all_of(link.lines, [&](LineRef line) { return std::ranges::count(marked, line) > 0; }))
        return;
    LedgerSession& session = window_.session();
    std::optional<int> first;
    for (const LineRef line : link.lines) {
        if (const auto row = session.rows().rowOf(line); row && (!first || *row < *first))
            first = row;
    }
    if (first && session.moveTo({*first, session.cursor().column}))
        window_.pane().grid().setTopRow(*first);
}

void BankSync::findMatches()
{
    // A line still being typed is stored first, so that it can be proposed.
    if (!window_.session().finishEditing())
        return;
    if (!options_.confirmedFix)
        sync_->showLinkedRows(false);
    MatchProposals proposals(sync_->openRows(), sync_->bankRows(), options_);
    if (reviewMatches(&window_, window_.session(), proposals)) {
        ProgressRing ring(&window_);
        sync_->apply(proposals.all(), [&ring] { ring.step(); });
    }
}

void BankSync::setTargetDate()
{
    if (const OptionalDate date =
            askTargetDate(&window_, window_.services(), sync_->targetDate(), sync_->resetDate(), sync_->startDay()))
        sync_->setTargetDate(*date);
}

void BankSync::editOptions()
{
    if (showBankConfiguration(&window_, window_.services(), window_.session().file()))
        options_ = SyncOptions::load(window_.session().file(), window_.services().settings);
}

void BankSync::end()
{
    if (!window_.session().finishEditing())
        return;
    if (state() != State::Automatic) {
        exit();
        return;
    }
    sync_->finish();
    leaveIfFinished();
}

bool BankSync::exit()
{
    if (!window_.session().finishEditing())
        return false;
    Prompts& prompts = window_.services().prompts;
    if (state() == State::Automatic) {
        // Nobody there: what was linked is stored, as far as the finish gets.
        const Answer answer = askAboutLeaving(prompts, u"?האם ברצונך לשמור שינויים ולהשלים את ההתאמה"_s,
                                              Message::Buttons::YesNoCancel, Answer::Yes);
        if (answer == Answer::Yes)
            end();
        else if (answer == Answer::No)
            window_.closeView();
    } else if (state() == State::Waiting) {
        // Nothing has been fetched yet, so there is nothing to keep.
        downloader_.reset();
        stopWaiting();
    } else if (state() != State::Full) {
        // The corrections made by hand in the manual phase are stored as they are made, so leaving it asks nothing;
        // only what a failed finish did is undone, and that is not lost without a word.
        if (!sync_ || !sync_->hasUnsavedChanges() ||
            askAboutLeaving(prompts, u"?האם אתה בטוח שברצונך לצאת ממסך ההתאמה"_s, Message::Buttons::OkCancel,
                            Answer::Cancel) == Answer::Ok)
            window_.closeView();
    }
    return state() == State::Full;
}

void BankSync::leave()
{
    if (!window_.session().finishEditing())
        return;
    if (state() != State::Automatic || sync_->hasNewBankRows()) {
        exit();
        return;
    }
    // Nothing of the bank's is left to link, so there is nothing to ask.
    sync_->keep();
    window_.closeView();
}

void BankSync::leaveIfFinished()
{
    if (sync_->phase() == Reconciliation::Phase::Finished)
        window_.closeView();
}

void BankSync::stopWaiting()
{
    if (waitNote_)
        waitNote_->hide();
    window_.commands().refresh();
}

void BankSync::restore()
{
    grid_.reset();
    sync_.reset();
    downloader_.reset();
    stopWaiting();
    pane_ = nullptr;

    LedgerSession& session = window_.session();
    session.setView({.balanceMode = session.rows().view().balanceMode});
    session.setLinkMarks({});
    setReconciling(session, false);
    session.forgetUndo();
    session.reload();
    session.goToResetLine();
}

} // namespace pekova
