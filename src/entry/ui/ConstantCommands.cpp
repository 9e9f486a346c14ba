#include "entry/ui/ConstantCommands.h"

#include "entry/ConstantSeries.h"
#include "entry/ui/ConstantDialog.h"
#include "entry/ui/ConstantListDialog.h"
#include "ledger/LedgerSession.h"
#include "ledger/LineStore.h"
#include "widgets/Fields.h"

#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace pekova {
namespace {

using ListMode = ConstantListDialog::Mode;

/// False when it failed, which the user was told, or was cancelled.
bool changeSeries(LedgerSession& session, const std::function<bool(ConstantSeries&)>& operation)
{
    bool wasDone = false;
    return session.change([&] {
        ConstantSeries series(session.file(), session.services());
        wasDone = operation(series);
    }) && wasDone;
}

void runDialog(QWidget* parent, LedgerSession& session, ConstantDialog::Mode mode, const Constant& loaded,
               const ConstantDialog::Actions& actions)
{
    ConstantDialog(parent, session.services(), session.classification(), session.useCategPrefix(), mode, loaded,
                   actions)
        .run();
}

void add(QWidget* parent, LedgerSession& session, const Constant& start, std::optional<LineRef> converted)
{
    const auto store = [&](const Constant& constant) {
        return changeSeries(session, [&](ConstantSeries& series) { return series.add(constant, converted); });
    };
    runDialog(parent, session, converted ? ConstantDialog::Mode::AddFromLine : ConstantDialog::Mode::Add, start,
              {.store = store});
}

std::optional<SumUpdate> askSumUpdate(QWidget* parent)
{
    Dialog dialog(parent, u"frmConstantTransactionsDialog"_s, u"סוג עדכון בשורות תקציב"_s);
    auto* remainder = named<QRadioButton>(u"obUpdateSumAfterTransactions"_s, u"עדכון היתרה בשורות התקציב"_s);
    dialog.body()->addWidget(remainder);
    dialog.body()->addWidget(named<QRadioButton>(u"obUpdateSumBeforeTransactions"_s,
                                                 u"עדכון הסכום לפני הורדה (הסכום המקורי של שורת התקציב)"_s));
    remainder->setChecked(true);
    dialog.addOk(u"אישור"_s, u"cmdOk"_s);
    bool isCancelled = false;
    QPushButton* cancel = dialog.addCancel(u"בטל"_s);
    QObject::connect(cancel, &QPushButton::clicked, [&] { isCancelled = true; });
    new QShortcut(QKeySequence(Qt::Key_Escape), &dialog, cancel, &QPushButton::click);
    if (dialog.run())
        return remainder->isChecked() ? SumUpdate::Remainder : SumUpdate::BeforeSubtractions;
    // Only Cancel gives the edit up; a window closed without a choice goes on without one.
    if (isCancelled)
        return {};
    return SumUpdate::Unchosen;
}

void edit(QWidget* parent, LedgerSession& session, const Constant& before)
{
    const auto store = [&](const Constant& after) {
        const auto update = before.line.isBudget && after.line.isBudget ? askSumUpdate(parent) : SumUpdate::Remainder;
        return update &&
               changeSeries(session, [&](ConstantSeries& series) { return series.edit(before, after, *update); });
    };
    const auto remove = [&] {
        return changeSeries(session, [&](ConstantSeries& series) { return series.remove(before.line.clNum.value()); });
    };
    runDialog(parent, session, ConstantDialog::Mode::Edit, before, {store, remove});
}

/// Null, and the user is told, when there is nothing to list.
std::unique_ptr<ConstantListDialog> makeList(QWidget* parent, const LedgerSession& session, ListMode mode,
                                             const QString& filePath, const QSet<qint64>& ticked = {},
                                             bool refills = false)
{
    ConstantListDialog::Content content{.filePath = filePath,
                                        .constants = readConstants(session.file()),
                                        .ticked = ticked,
                                        .keepsButtonsEnabled = refills};
    if (content.constants.empty()) {
        session.services().prompts.warn(u"אין פעולות קבועות במאגר"_s);
        return {};
    }
    if (mode == ListMode::Extend)
        content.averages = recentAverages(session.file(), session.ledger().resetDate);
    return std::make_unique<ConstantListDialog>(parent, session.services(), mode, std::move(content));
}

QSet<qint64> chosenNumbers(const ConstantListDialog& list)
{
    QSet<qint64> numbers;
    for (const Constant& constant : list.chosen())
        numbers.insert(constant.line.clNum.value());
    return numbers;
}

/// Each is confirmed or cancelled by itself.
bool extendChosen(ConstantSeries& series, const ConstantListDialog& list)
{
    bool extendedAny = false;
    for (const Constant& constant : list.chosen())
        extendedAny |= series.extend(constant, list.extended(constant));
    return extendedAny;
}

} // namespace

void addConstantTransactionsClicked(QWidget* parent, LedgerSession& session)
{
    add(parent, session, {}, {});
}

void addFromPekovaTransaction(QWidget* parent, LedgerSession& session, LineRef line)
{
    // As stored, because the window may show converted amounts.
    if (auto stored = LineStore(session.file(), session.services().clock).find(line)) {
        // A new transaction: it must never take the number of the one that the line may have come from.
        stored->clNum.reset();
        stored->date.reset();
        add(parent, session, {.line = *stored}, line);
    }
}

void editConstantTransactionsClicked(QWidget* parent, LedgerSession& session, const QString& filePath)
{
    while (const auto list = makeList(parent, session, ListMode::Edit, filePath)) {
        const std::vector<Constant> chosen = list->run() ? list->chosen() : std::vector<Constant>{};
        if (chosen.empty())
            return;
        edit(parent, session, chosen.front());
    }
}

void extendConstantTransactionsClicked(QWidget* parent, LedgerSession& session, const QString& filePath)
{
    // A deletion that the user gave up leaves the list as it was, only without its marks.
    bool refills = false;
    while (const auto list = makeList(parent, session, ListMode::Extend, filePath, {}, refills)) {
        const int result = list->exec();
        if (result == QDialog::Rejected)
            return;
        refills = false;
        if (result == ConstantListDialog::deleteWanted) {
            const QSet<qint64> numbers = chosenNumbers(*list);
            refills = !changeSeries(session, [&](ConstantSeries& series) {
                return series.removeAll({numbers.begin(), numbers.end()});
            });
        } else if (changeSeries(session, [&](ConstantSeries& series) { return extendChosen(series, *list); }) ||
                   list->chosen().empty()) {
            // Without the usual title; a list that kept its OK from before it was refilled says so too, having nothing
            // to extend.
            session.services().prompts.show({.text = u"הארכת הפעולות הקבועות הושלמה בהצלחה"_s, .title = u" "_s});
        }
    }
}

std::optional<QSet<qint64>> chooseConstantsToFilter(QWidget* parent, const LedgerSession& session,
                                                    const QString& filePath, const QSet<qint64>& ticked)
{
    const auto list = makeList(parent, session, ListMode::Filter, filePath, ticked);
    return list && list->run() ? std::optional(chosenNumbers(*list)) : std::nullopt;
}

} // namespace pekova
