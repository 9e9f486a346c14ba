#include "files/GeneralSettings.h"
#include "support/TestServices.h"

namespace pekova::test {
namespace {

using GeneralSettingsTest = ServicesTest;

TEST_F(GeneralSettingsTest, TheEndWritesTheLogSwitchAndTheFlagsAsTheyReadAndLeavesTheRest)
{
    const struct {
        const char *debug, *mustBkp, *written;
    } cases[] = {{"", "yes", "1 0 0 0"}, {"0", "1", "0 1 0 0"}, {"yes", "10", "1 1 0 0"}};
    for (const auto& c : cases) {
        settings.setValues("misc", {{"debug", c.debug}, {"mustBkp", c.mustBkp}, {"PekovaLanguage", "אנגלית"}});
        writeBackSettings(settings);
        QStringList written;
        for (const char* key : {"debug", "mustBkp", "useCategPrefix", "usePekovaLoaderForExcel"})
            written << settings.value("misc", key);
        EXPECT_EQ(written.join(' '), c.written) << c.debug << " " << c.mustBkp;
        EXPECT_EQ(settings.value("misc", "PekovaLanguage"), "אנגלית");
    }
}

} // namespace
} // namespace pekova::test
