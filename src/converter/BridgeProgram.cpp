#include "converter/BridgeProgram.h"

#include "converter/Configuration.h"
#include "converter/ConversionRun.h"
#include "platform/Failure.h"

#include <QFileInfo>

namespace pekova {
namespace {

struct BridgeFiles {
    QString program;
    QString localSettings;
    QString sharedSettings;
    QString whenMissing;
};

/// In the order of Bridge.
const BridgeFiles bridgeFiles[] = {
    {u"PekovaCaspit.exe"_s, u"PekovaCaspit.ini"_s, u"pekova-Caspit.ini"_s, u"לא נמצאה תוכנת PEKOVA CASPIT"_s},
    {u"pekovarivhit.exe"_s, u"PekovaRivhit.ini"_s, u"pekova-rivhit.ini"_s, u"לא נמצאה תוכנת PEKOVA RIVHIT"_s},
    {u"PekovaEzMatch.exe"_s, u"PekovaEzMatch.ini"_s, u"pekova-ezmatch.ini"_s, u"לא נמצאה תוכנת PEKOVA EZMATCH"_s}};

} // namespace

void runBridgeProgram(Bridge bridge, const QString& programFolder, bool shareSettings, Services services)
{
    const BridgeFiles& files = bridgeFiles[static_cast<int>(bridge)];
    const QString program = withSeparator(programFolder) + files.program;
    if (!QFileInfo(program).isFile()) {
        services.prompts.show({files.whenMissing, Message::Icon::None});
        return;
    }
    const SharedFile settings = sharedFile(services.settings, files.localSettings, files.sharedSettings);
    const bool mayShare = shareSettings && settings.hasSharedFolder();
    const auto notShared = [](const Failure& failure) {
        return Failure(failure.message() + u"\n\nההגדרות לא סונכרנו לתיקיית הפקובהים."_s);
    };
    try {
        runCommand({program});
    } catch (const Failure& failure) {
        // A program that failed may have left its settings half written: they stay on this computer.
        if (!mayShare)
            throw;
        throw notShared(failure);
    }
    try {
        if (mayShare && QFileInfo::exists(settings.local))
            settings.publish();
    } catch (const Failure& failure) {
        throw notShared(failure);
    }
}

} // namespace pekova
