#include "Bench.h"

#include "core/DataFile.h"
#include "ledger/LedgerSession.h"
#include "ledger/ui/GridView.h"
#include "ledger/ui/LedgerPane.h"
#include "platform/Failure.h"
#include "view/Find.h"
#include "view/LedgerFilters.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace pekova::bench {
namespace {

/// The large ledger in a pane that fills a wide screen.
class ShownLedger {
public:
    explicit ShownLedger(Run& run)
        : file(run.ledger(), DataFile::Access::ReadWrite),
          session(run.services, file, {.warnsTwice = false}, [this] { return readLedger(file); }), pane(session)
    {
        session.reload();
        pane.resize(1920, 850);
        pane.show();
        paint();
    }

    void press(Qt::Key key, const QString& text = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, {}, text);
        QWidget* editor = pane.grid().focusProxy();
        QCoreApplication::sendEvent(editor ? editor : &pane.grid(), &event);
    }

    static void paint() { QCoreApplication::processEvents(); }

    DataFile file;
    LedgerSession session;
    LedgerPane pane;
};

const Case edit("edit", 0.2, [](Run& run) {
    ShownLedger ledger(run);
    const Cell cell{5, ledger.session.rows().lineAt(5)->in != 0 ? LedgerColumn::In : LedgerColumn::Out};
    int amount = 0;
    run.measure(
        [&] {
            ledger.press(Qt::Key_Return);
            ledger.paint();
        },
        [&] {
            ledger.session.moveTo(cell);
            ledger.press(Qt::Key_0, QString::number(++amount));
            ledger.paint();
        });
    if (!ledger.file.exists(u"SELECT 1 FROM pekova WHERE id = ? AND [in] + out = ?"_s,
                            ledger.session.rows().lineAt(cell.row)->ref.id, amount))
        throw Failure(u"The amount was not stored"_s);
});

const Case scroll("scroll", 0.2, [](Run& run) {
    ShownLedger ledger(run);
    int row = 0;
    run.measure(
        [&] {
            ledger.press(Qt::Key_PageDown);
            ledger.paint();
        },
        [&] {
            ledger.session.moveTo({row += run.scaled(largeLedgerLines) / 7});
            ledger.paint();
        });
});

const Case sort("sort", 1, [](Run& run) {
    ShownLedger ledger(run);
    run.measure(
        [&] {
            emit ledger.pane.grid().headerClicked(toInt(LedgerColumn::Details));
            ledger.paint();
        },
        [&] {
            ledger.session.sortLines({});
            ledger.paint();
        });
});

const Case filter("filter", 0.5, [](Run& run) {
    ShownLedger ledger(run);
    LedgerFilters filters(ledger.session);
    filters.criteria().takeFromCell(*ledger.session.rows().lineAt(5), LedgerColumn::Details);
    run.measure(
        [&] {
            filters.switchOn(Filter::Details);
            ledger.paint();
        },
        [&] {
            filters.switchOff(Filter::Details);
            ledger.paint();
        });
    if (!filters.showsFilteredLines())
        throw Failure(u"The filter shows no line"_s);
});

/// What a search reads of ten thousand lines stays in the processor's cache from one search to the next, and much
/// less of forty thousand does.
constexpr double findGrowthSize = 4;

const Case find("find", 0.5, findGrowthSize, [](Run& run) {
    ShownLedger ledger(run);
    SearchedLedger grid(ledger.session);
    run.measure([&] {
        if (findNext(grid, run.services.prompts, {u"אין טקסט כזה"_s}, grid.cursor(), Direction::Forward) !=
            FindResult::NotFound)
            throw Failure(u"The search did not cover the whole ledger"_s);
        ledger.paint();
    });
});

} // namespace
} // namespace pekova::bench
