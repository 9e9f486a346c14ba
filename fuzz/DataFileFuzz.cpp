// A data file as a ledger window opens it: taken for writing, upgraded and compacted, checked and repaired, and its
// ledger read, with every question answered as a user who closes it would. Whatever the file holds, the program tells
// why it cannot use it and does not crash, and a file that it does not open is left as it was.

#include "FuzzInput.h"

#include "classification/Mapping.h"
#include "core/OpenFile.h"
#include "ledger/LedgerLoad.h"
#include "ledger/OpenedLedger.h"
#include "platform/Failure.h"
#include "platform/JetReader.h"

#include <QFile>

#include <utility>

namespace {

using namespace pekova;

/// A user who closes every question, and types the seed's password once: a wrong one is not asked for again.
class ClosingPrompts : public Prompts {
public:
    Answer show(const Message& message) override
    {
        return message.buttons == Message::Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
    std::optional<int> choose(const Choice&) override { return {}; }
    std::optional<QString> askPassword(const QString&, const PasswordCheck&) override
    {
        return std::exchange(password, std::nullopt);
    }

    std::optional<QString> password;
};

class CancellingDialogs : public ClassificationDialogs {
public:
    bool matchKinds(MappingMode, std::vector<KindMatch>&, const Classification&) override { return false; }
    bool matchTypes(MappingMode, std::vector<TypeMatch>&, const Classification&) override { return false; }
    SyncChoice askSyncChoice() override { return SyncChoice::DoNothing; }
};

/// Reads the ledger of an opened file as a ledger window's start does. Throws Failure where the program would show one.
void load(std::unique_ptr<OpenFile> file, Services services)
{
    OpenedLedger opened(std::move(file), OpenedLedger::OpeningCopy::Keep);
    CancellingDialogs dialogs;
    // A file that lost its reset line gets one at its first line, as the user may choose.
    const FirstLoadWindows windows{.classification = dialogs, .askResetLine = [] { return ResetChoice(); }};
    if (opened.file().isWritable() && !prepareLedger(services, opened.file(), windows))
        return;
    loadLedger(services, opened.file());
    opened.close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ClosingPrompts prompts;
    static const Clock clock;
    static Settings settings;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    prompts.password = u"סוד1"_s;
    // The lock, the opening copy and the journals of the last input go with it.
    fuzz::emptyFolder(u"data"_s);
    const QString path = fuzz::inputFile(bytes, u"data/input.qdlx"_s);
    // A Jet file goes to the conversion's child process, which the Jet target runs in its own way.
    if (isJetFile(path))
        return 0;
    std::unique_ptr<OpenFile> file;
    try {
        file = OpenFile::open(
            path, prompts,
            {.mode = OpenFile::Mode::WriteOrAsk, .asksPassword = true, .compacts = true, .acceptsNewer = true});
    } catch (const Failure&) {
    }
    if (!file) {
        QFile left(path);
        fuzz::require(left.open(QIODevice::ReadOnly) && left.readAll() == bytes,
                      "a file that is not opened is left as it was");
        return 0;
    }
    try {
        load(std::move(file), {prompts, clock, settings});
    } catch (const Failure&) {
    }
    return 0;
}
