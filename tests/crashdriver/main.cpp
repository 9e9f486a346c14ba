// The program that the durability tests kill at random moments. "crashdriver prepare OPERATION FOLDER" writes the
// files of an operation into an empty folder and names them, one a line; "crashdriver run OPERATION FOLDER" carries
// the operation out on them through the program's own rules, and writes "ready" just before it begins;
// "crashdriver open OPERATION FOLDER" opens each data file in the folder for writing, as the program's next start
// would. It ends with 0 when the operation was done, 77 when it cannot be prepared here, and 1 otherwise. With
// PEKOVA_CRASH_AT=n it crashes at its n-th step of writing a file after "ready", with 9; with PEKOVA_CUT=drop or
// tear as well the power goes there instead, or after the end when the operation ends first (see Cut). With
// PEKOVA_TIME_STEPS it ends by telling when it took its first and its last step of writing a file.

#include "banksync/Reconciliation.h"
#include "classification/Mapping.h"
#include "core/FileDefaults.h"
#include "core/Maintenance.h"
#include "core/OpenFile.h"
#include "core/Schema.h"
#include "crashdriver/CrashingFiles.h"
#include "entry/NewLines.h"
#include "import/ImportRun.h"
#include "ledger/Budget.h"
#include "ledger/History.h"
#include "ledger/Ledger.h"
#include "ledger/LedgerSession.h"
#include "ledger/MoveOrCopy.h"
#include "platform/Failure.h"
#include "support/Imports.h"
#include "support/TestLedger.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace pekova::test {
namespace {

constexpr int cannotPrepare = 77;

/// Gives every question its first or preferred answer, and tells what it was asked on the error stream.
class AnsweringPrompts : public Prompts {
public:
    Answer show(const Message& message) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(message.text));
        if (message.preferred)
            return *message.preferred;
        switch (message.buttons) {
        case Message::Buttons::YesNo:
        case Message::Buttons::YesNoCancel:
            return Answer::Yes;
        case Message::Buttons::RetryCancel:
            return Answer::Cancel;
        default:
            return Answer::Ok;
        }
    }
    std::optional<int> choose(const Choice& choice) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(choice.text));
        return 0;
    }
    std::optional<QString> askPassword(const QString&, const PasswordCheck&) override { return {}; }
};

struct NoMapping : ClassificationDialogs {
    bool matchKinds(MappingMode, std::vector<KindMatch>&, const Classification&) override { return false; }
    bool matchTypes(MappingMode, std::vector<TypeMatch>&, const Classification&) override { return false; }
    SyncChoice askSyncChoice() override { return SyncChoice::DoNothing; }
};

struct Quiet : ImportDisplay {
    void showFile(const QString&, int) override {}
    void showActivity(const QString&) override {}
    void showRowProgress(int) override {}
    bool review(std::vector<ReviewRow>&, QDate) override { return true; }
};

void ready()
{
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    startCountingFileSteps();
}

/// Enough lines that a commit writes many pages: two a day from the first date on, incomes and expenses in turn.
void addLines(TestLedger& file, const QString& first, int count, const QString& detail = u"שורה"_s)
{
    const QDate start = day(first);
    file.exec(u"BEGIN"_s);
    for (int index = 0; index < count; ++index) {
        file.add({.date = formatDate(start.addDays(index / 2)),
                  .amount = (index % 2 ? -1.0 : 1.0) * (10 + index % 97),
                  .detail = u"%1 %2"_s.arg(detail).arg(index)});
    }
    file.exec(u"COMMIT"_s);
}

std::unique_ptr<LedgerSession> openSession(Services services, DataFile& file)
{
    auto session =
        std::make_unique<LedgerSession>(services, file, LedgerPolicy{}, [&file] { return readLedger(file); });
    session->reload();
    return session;
}

/// As a ledger window opens its file: in a read-only folder it says so and reads only.
std::unique_ptr<OpenFile> openLedger(Prompts& prompts, const QString& name)
{
    auto opened = OpenFile::open(inHome(name), prompts, {.mode = OpenFile::Mode::WriteOrAsk});
    if (!opened)
        throw Failure(u"the file did not open"_s);
    return opened;
}

std::optional<int> rowOf(const LedgerSession& session, const QString& detail)
{
    for (int row = 0; row < session.rows().count(); ++row) {
        if (const Line* line = session.rows().lineAt(row); line && line->detail == detail)
            return row;
    }
    return {};
}

class Driver {
public:
    explicit Driver(QString operation) : operation_(std::move(operation)) {}

    QStringList prepare()
    {
        if (operation_ == u"edit") {
            TestLedger file;
            file.addResetLine(u"01/01/2026"_s, 1000);
            addLines(file, u"02/01/2026"_s, 3000);
            const qint64 budget = file.add({.date = u"31/03/2026"_s,
                                            .amount = -5000,
                                            .detail = u"תקציב"_s,
                                            .more = {{u"IndTzefi"_s, 1}, {u"RealTzefi"_s, 5000}}});
            file.set(budget, u"TzefiID"_s, budget);
            const qint64 line = file.add(u"10/02/2026"_s, -400, u"נערך"_s);
            Budget(file, clock_).subtract({LineTable::Ledger, line}, budget);
            return {file.path()};
        }
        if (operation_ == u"import") {
            TestLedger file;
            file.addResetLine(u"29/02/2024"_s, 1000);
            addLines(file, u"01/03/2024"_s, 1000);
            storeDefinition(file, bankDefinition());
            QStringList rows;
            for (int index = 0; index < 800; ++index)
                rows << u"%1|%2|row %2|%3"_s.arg(formatDate(day(u"01/03/2024"_s).addDays(index % 40)))
                            .arg(index + 1)
                            .arg(index % 3 ? -(index % 50 + 1) : index % 70 + 1);
            writeWorkbook(rows);
            return {file.path()};
        }
        if (operation_ == u"reconcile") {
            TestLedger file;
            file.addResetLine(u"29/02/2024"_s, 1000);
            addLines(file, u"01/03/2024"_s, 600);
            return {file.path()};
        }
        if (operation_ == u"history") {
            TestLedger file;
            addLines(file, u"01/01/2023"_s, 3000);
            file.addResetLine(u"01/06/2024"_s, 1000);
            return {file.path()};
        }
        if (operation_ == u"transfer" || operation_ == u"move" || operation_ == u"copy") {
            TestLedger source(u"source.qdlx"_s);
            TestLedger target(u"target.qdlx"_s);
            source.addResetLine(u"01/01/2026"_s, 1000);
            target.addResetLine(u"01/01/2026"_s, 0);
            addLines(source, u"02/01/2026"_s, 2000);
            addLines(target, u"02/01/2026"_s, 2000, u"יעד"_s);
            return {source.path(), target.path()};
        }
        if (operation_ == u"upgrade") {
            TestLedger file(u"old.qdlx"_s);
            file.addResetLine(u"01/01/2026"_s, 1000);
            addLines(file, u"02/01/2026"_s, 3000);
            setFileDefault(file, u"VersionNum"_s, 36);
            return {file.path()};
        }
        if (operation_ == u"jet") {
            if (!haveSamples())
                throw std::out_of_range("the sample files are not here");
            return {copySample(u"bakery-v41.qdlx"_s)};
        }
        throw std::invalid_argument("no such operation");
    }

    bool run()
    {
        if (operation_ == u"edit") {
            const auto opened = openLedger(prompts_, u"bank.qdlx"_s);
            const auto session = openSession(services_, opened->file());
            const auto row = rowOf(*session, u"נערך"_s);
            ready();
            return row && session->setField({*row, LedgerColumn::Out}, u"777"_s) == EditResult::Stored;
        }
        if (operation_ == u"import") {
            clock_.set(u"10/04/2024"_s);
            const auto opened = openLedger(prompts_, u"bank.qdlx"_s);
            Quiet display;
            ready();
            const ImportResult result =
                runImport(services_, opened->file(), {.appTypeNum = 1, .ignoreOldResetLine = true}, display);
            return result.ending == ImportResult::Ending::Imported;
        }
        if (operation_ == u"reconcile")
            return reconcile();
        if (operation_ == u"history") {
            clock_.set(u"10/07/2024"_s);
            const auto opened = openLedger(prompts_, u"bank.qdlx"_s);
            ready();
            History(services_, opened->file()).moveLinesBefore(day(u"01/03/2024"_s));
            return opened->file().value<int>(u"SELECT count(*) FROM pekovaH"_s) > 0;
        }
        if (operation_ == u"transfer") {
            const auto source = openLedger(prompts_, u"source.qdlx"_s);
            const auto target = openTarget(u"target.qdlx"_s);
            const QDate date = day(u"20/01/2026"_s);
            ready();
            writeTransfer(clock_, source->file(),
                          {.kind = Kind{Side::Expense, 0}, .date = date, .detail = u"העברה"_s, .out = 250},
                          target->file(),
                          {.kind = Kind{Side::Income, 0}, .date = date, .detail = u"העברה"_s, .in = 250}, target);
            return true;
        }
        if (operation_ == u"move" || operation_ == u"copy") {
            const auto source = openLedger(prompts_, u"source.qdlx"_s);
            const auto session = openSession(services_, source->file());
            const int first = rowOf(*session, u"שורה 100"_s).value();
            session->moveTo({first});
            session->toggleMarks(first, first + 300);
            NoMapping mapping;
            const auto target = openTarget(u"target.qdlx"_s);
            ready();
            // A copy changes the other file alone, in a transaction of its own.
            const bool isMove = operation_ == u"move";
            moveOrCopyRows(*session, target->file(), isMove ? Transfer::Move : Transfer::Copy, mapping, target);
            return rowOf(*session, u"שורה 100"_s).has_value() != isMove;
        }
        if (operation_ == u"upgrade" || operation_ == u"jet") {
            const QString path = inHome(operation_ == u"jet" ? u"bakery-v41.qdlx"_s : u"old.qdlx"_s);
            ready();
            const auto opened =
                OpenFile::open(path, prompts_, {.mode = OpenFile::Mode::WriteOrAsk, .conversionTarget = u""_s});
            return opened && getFileVersionNum(opened->file()) == currentSchemaVersion;
        }
        throw std::invalid_argument("no such operation");
    }

    void openAll()
    {
        for (const QFileInfo& found : QDir::home().entryInfoList({u"*.qdlx"_s, u"*.qdl"_s}, QDir::Files))
            openLedger(prompts_, found.fileName());
    }

private:
    /// As the dialogs of transfers and moves open the other file.
    std::shared_ptr<OpenFile> openTarget(const QString& name)
    {
        std::shared_ptr<OpenFile> opened =
            OpenFile::open(inHome(name), prompts_, {.mode = OpenFile::Mode::WriteOrRefuse, .asksPassword = true});
        if (!opened)
            throw Failure(u"the other file did not open"_s);
        return opened;
    }

    /// The bank has 300 new rows, which the finish adds as lines; the ledger's own lines wait for later rows.
    bool reconcile()
    {
        clock_.set(u"11/04/2024"_s);
        const auto opened = openLedger(prompts_, u"bank.qdlx"_s);
        const auto session = openSession(services_, opened->file());
        BankRows bank{{.date = day(u"29/02/2024"_s), .in = 200, .balance = 1000}};
        for (int index = 0; index < 300; ++index) {
            bank.push_back({.date = day(u"01/03/2024"_s).addDays(index / 10),
                            .confirm = QString::number(900000 + index),
                            .description = u"בנק %1"_s.arg(index),
                            .out = 5,
                            .balance = 1000 - 5.0 * (index + 1)});
        }
        Reconciliation reconciliation(*session, bank,
                                      {.askRepair = [](const std::vector<Repair>&) { return Repair::DoNothing; },
                                       .review = [](const SyncLines&) { return true; }});
        reconciliation.compareBalances();
        if (!reconciliation.hasUnsavedChanges())
            return false;
        ready();
        reconciliation.finish();
        return reconciliation.phase() == Reconciliation::Phase::Finished;
    }

    QString operation_;
    AnsweringPrompts prompts_;
    SetClock clock_;
    Settings settings_;
    Services services_{prompts_, clock_, settings_};
};

} // namespace
} // namespace pekova::test

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4 ||
        !QStringList{QStringLiteral("prepare"), QStringLiteral("run"), QStringLiteral("open")}.contains(arguments[1])) {
        std::fputs("crashdriver prepare|run|open OPERATION FOLDER\n", stderr);
        return EXIT_FAILURE;
    }
    qputenv("HOME", QFile::encodeName(arguments[3]));
    if (qEnvironmentVariableIsSet("PEKOVA_TIME_STEPS"))
        pekova::test::timeFileSteps();
    else if (const int step = qEnvironmentVariableIntValue("PEKOVA_CRASH_AT"); step > 0) {
        const QString cut = qEnvironmentVariable("PEKOVA_CUT");
        pekova::test::cutAtFileStep(step,
                                    cut == u"drop"   ? pekova::test::Cut::DropUnsynced
                                    : cut == u"tear" ? pekova::test::Cut::TearLast
                                                     : pekova::test::Cut::Crash,
                                    arguments[3]);
    }
    pekova::test::Driver driver(arguments[2]);
    try {
        if (arguments[1] == u"run") {
            if (!driver.run())
                return EXIT_FAILURE;
            pekova::test::cutPowerAfterTheEnd();
            std::printf("%s\n", qPrintable(pekova::test::timesOfFileSteps()));
            return EXIT_SUCCESS;
        }
        if (arguments[1] == u"open") {
            driver.openAll();
            return EXIT_SUCCESS;
        }
        for (const QString& path : driver.prepare())
            std::printf("%s\n", qPrintable(QFileInfo(path).fileName()));
        return EXIT_SUCCESS;
    } catch (const std::out_of_range& missing) {
        std::fprintf(stderr, "%s\n", missing.what());
        return pekova::test::cannotPrepare;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return EXIT_FAILURE;
    }
}
