#include "classification/ui/ClassificationWindows.h"
#include "core/OpenFile.h"
#include "ledger/CellColours.h"
#include "ledger/CellText.h"
#include "ledger/LedgerLoad.h"
#include "ledger/LedgerSession.h"
#include "ledger/ResetLine.h"
#include "platform/TextFile.h"
#include "support/TestServices.h"

#include <random>

namespace pekova::test {
namespace {

/// Answers every prompt as a user who closes it would, and remembers what was said.
class ClosingPrompts : public Prompts {
public:
    Answer show(const Message& message) override
    {
        said << message.text;
        return message.buttons == Message::Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
    std::optional<int> choose(const Choice& choice) override
    {
        said << choice.text;
        return {};
    }
    std::optional<QString> askPassword(const QString&, const PasswordCheck&) override { return u"סוד1"_s; }

    QStringList said;
};

enum class Damage { FlippedBytes, Cut, ZeroedPages };

/// Jet 4 files have pages of 4 KB.
constexpr qsizetype pageSize = 4096;

QByteArray damaged(QByteArray bytes, Damage damage, std::mt19937& random)
{
    const auto below = [&](qsizetype end) { return std::uniform_int_distribution<qsizetype>(0, end - 1)(random); };
    switch (damage) {
    case Damage::FlippedBytes:
        for (int count = int(below(64)) + 1; count > 0; --count)
            bytes[below(bytes.size())] ^= char(below(255) + 1);
        break;
    case Damage::Cut:
        bytes.truncate(below(bytes.size()));
        break;
    case Damage::ZeroedPages:
        for (int count = int(below(4)) + 1; count > 0; --count)
            std::fill_n(bytes.begin() + below(bytes.size() / pageSize) * pageSize, pageSize, '\0');
        break;
    }
    return bytes;
}

/// What the program does with a file that the user opens: convert it, check it and read its ledger.
bool openAsTheUserWould(const QString& path, ClosingPrompts& prompts)
{
    SetClock clock;
    Settings settings;
    const Services services{prompts, clock, settings};
    bool isRead = false;
    guarded(prompts, [&] {
        const auto opened = OpenFile::open(path, prompts,
                                           {.mode = OpenFile::Mode::WriteOrAsk,
                                            .asksPassword = true,
                                            .compacts = true,
                                            .acceptsNewer = true,
                                            .conversionTarget = ""});
        if (!opened)
            return;
        ClassificationWindows windows(nullptr, prompts);
        // A file that lost its reset line gets one at its first line, as the user may choose.
        const FirstLoadWindows asks{.classification = windows, .askResetLine = [] { return ResetChoice(); }};
        if (opened->isWritable() && !prepareLedger(services, opened->file(), asks))
            return;
        loadLedger(services, opened->file());
        // Every cell of the grid, as the window draws it.
        DataFile& file = opened->file();
        LedgerSession session(services, file, {}, [&file] { return readLedger(file); });
        session.reload();
        for (int row = 0; row < session.rows().count(); ++row) {
            for (int column = 0; column < ledgerColumnCount; ++column) {
                cellText(session, {row, LedgerColumn(column)});
                cellColours(session, {row, LedgerColumn(column)});
            }
        }
        isRead = true;
    });
    return isRead;
}

// The copies are the same at every run. PEKOVA_DAMAGED_COPIES asks for more of them than the few that CI opens.
TEST(DamagedJetTest, EachDamagedCopyOfASampleOpensOrGivesAMessage)
{
    if (!haveSamples())
        GTEST_SKIP() << "The sample files are not here";
    const QString samples[] = {"bakery-v41.qdlx", "awkward-v41.qdlx", "shop-v36.qdlx", "shop-v23.qdl"};
    const int asked = qEnvironmentVariableIntValue("PEKOVA_DAMAGED_COPIES");
    const int copies = asked > 0 ? asked : 6;
    std::mt19937 random(19);
    int refused = 0;
    for (int copy = 0; copy < copies; ++copy) {
        const QString& sample = samples[copy % std::size(samples)];
        const auto damage = Damage(copy / std::size(samples) % 3);
        const QString path = inHome(u"%1-%2"_s.arg(copy).arg(sample));
        replaceFile(path, damaged(readFile(copySample(sample)), damage, random));
        SCOPED_TRACE(path.toStdString());

        ClosingPrompts prompts;
        if (!openAsTheUserWould(path, prompts)) {
            EXPECT_FALSE(prompts.said.isEmpty()) << "A file that was not read gave no message";
            ++refused;
        }
    }
    std::cout << refused << " of " << copies << " damaged copies were refused" << std::endl;
}

} // namespace
} // namespace pekova::test
