#include "mainwindow/RibbonLayout.h"

#include <gmock/gmock.h>

namespace pekova::test {
namespace {

using testing::ElementsAre;

/// The tabs of a layout, and the one that holds the history, which stands once on every page.
std::pair<QStringList, QStringList> tabsAndHistoryOf(int screenWidth)
{
    std::pair<QStringList, QStringList> found;
    for (const RibbonTab& tab : ribbonLayout(screenWidth)) {
        found.first << tab.id;
        for (const RibbonGroup& group : tab.groups) {
            for (const RibbonItem& item : group.items) {
                if (item.id == u"btnMoveToHistory" || item.id == u"btnRestoreFromHistory")
                    found.second << tab.id;
            }
        }
    }
    return found;
}

TEST(RibbonLayoutTest, TheScreensWidthDecidesTheImportTabsAndTheHistorysPlace)
{
    const QStringList threeImportTabs{"tab_general",  "tab_sections", "tab_reports",  "tab_banksync",
                                      "tab_imports1", "tab_imports2", "tab_imports3", "tab_options"};
    const QStringList oneImportTab{"tab_general",  "tab_sections", "tab_reports",
                                   "tab_banksync", "tab_imports",  "tab_options"};
    const struct {
        int screenWidth;
        QStringList tabs;
        QString historyTab;
    } cases[] = {
        {1024, threeImportTabs, "tab_options"},
        {1025, threeImportTabs, "tab_general"},
        {2999, threeImportTabs, "tab_general"},
        {3000, oneImportTab, "tab_general"},
    };
    for (const auto& each : cases) {
        const auto [tabs, history] = tabsAndHistoryOf(each.screenWidth);
        EXPECT_EQ(tabs, each.tabs) << each.screenWidth;
        EXPECT_EQ(history, QStringList({each.historyTab, each.historyTab})) << each.screenWidth;
    }
}

TEST(RibbonLayoutTest, TheNarrowImportTabsShareTheSourcesInTheirOrder)
{
    QStringList groups;
    for (const RibbonTab& tab : ribbonLayout(1366)) {
        if (tab.id.startsWith(u"tab_imports")) {
            QStringList captions;
            for (const RibbonGroup& group : tab.groups)
                captions << group.caption;
            groups << tab.caption + ": " + captions.join(", ");
        }
    }
    EXPECT_THAT(groups, ElementsAre("יבוא נתונים1: יבוא מרובה, הגדרות כללי, אקסל, חשבשבת חלונות, Sap, פריוריטי, "
                                    "זום לעסקים, רווחית אונליין",
                                    "יבוא נתונים2: יש כיסוי, כספית, מנג`ר, מעלה, אשכול, ערדום, איזימאצ",
                                    "יבוא נתונים3: נשר, קיטרון"));
}

} // namespace
} // namespace pekova::test
