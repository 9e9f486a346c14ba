#include "mainwindow/RibbonLayout.h"

#include "import/ImportSources.h"

namespace pekova {
namespace {

using Kind = RibbonItem::Kind;

/// Up to this width the history stands among the options, and not in the general tab.
constexpr int narrowRibbon = 1024;
/// Beyond this width one tab holds all import sources.
constexpr int wideRibbon = 2999;

// The reconciliation's tab repeats three groups of the general tab, with ids that begin "btnSync" in place of "btn".

RibbonGroup resetGroup(const QString& prefix)
{
    return {"איפוס",
            {{prefix + "GoToIpus", "לך לשורת איפוס", "my_location"}, {prefix + "SetIpus", "קבע שורת איפוס", "flag"}}};
}

RibbonGroup budgetGroup(const QString& prefix)
{
    return {"תקציב",
            {{prefix + "Budget", "שורת תקציב", "account_balance_wallet"},
             {prefix + "ShowBudgetLine", "הצג שורת תקציב", "pageview"}}};
}

RibbonGroup constantsGroup(const QString& prefix)
{
    return {"פעולות קבועות",
            {{prefix + "AddConst", "הוסף", "library_add"},
             {prefix + "EditConst", "ערוך", "edit"},
             {prefix + "ExtendConst", "הארך", "update"}}};
}

RibbonGroup historyGroup()
{
    return {
        "הסטוריה",
        {{"btnMoveToHistory", "העבר להיסטוריה", "archive"}, {"btnRestoreFromHistory", "שחזר מהיסטוריה", "unarchive"}}};
}

std::vector<RibbonItem> importButtons(const QString& runId, const QString& optionsId)
{
    return {{optionsId, "הגדרות", "tune"}, {runId, "יבוא נתונים", "file_download"}};
}

RibbonTab generalTab(bool hasHistory)
{
    RibbonTab tab{"tab_general",
                  "כללי",
                  {{"חיפוש והחלפה", {{"btnFind", "חפש", "search"}, {"btnReplace", "החלף", "find_replace"}}},
                   resetGroup("btn"),
                   budgetGroup("btn"),
                   constantsGroup("btn"),
                   {"צבעים ידניים",
                    {{"btnForeColor", "טקסט", "text_format", Kind::ColourButton},
                     {"btnBackColor", "רקע", "format_paint", Kind::ColourButton},
                     {"btnClearColors", "איפוס", "format_color_reset"}}}}};
    if (hasHistory)
        tab.groups.push_back(historyGroup());
    tab.groups.push_back(
        {"יבוא מ", importButtons("btnMainImport", "btnMainImportProperties"), "generalGroupImportCaption"});
    return tab;
}

RibbonTab sectionsTab()
{
    std::vector<RibbonItem> items{
        {"Kind", "סיווג", "category"},
        {"Date", "תאריך", "event"},
        {"Weekday", "יום", "view_week"},
        {"OrigDate", "ת. מקורי", "history"},
        {"RefDate", "ת. אסמ", "event_note"},
        {"Confirm", "אסמכתא", "receipt"},
        {"Details", "פירוט", "subject"},
        {"Sum", "סכום", "payments"},
        {"Type", "סוג", "local_offer"},
        {"Comment", "הערה", "comment"},
        {"ModifDate", "ת. שינוי", "edit_calendar"},
        {"Budget", "תקציב", "account_balance_wallet"},
        {"Constant", "קבועות", "repeat"},
        {"Imported", "מיובאות", "file_download"},
    };
    for (RibbonItem& item : items)
        item.kind = Kind::Filter;
    items.push_back({.id = "LBBalanceMode",
                     .caption = "יתרה",
                     .kind = Kind::List,
                     .choices = {{"sections_zero", "החל מאפס"},
                                 {"sections_day_before", "החל מיום קודם"},
                                 {"sections_general_balance", "יתרה כללית בפקובה"}}});
    items.push_back({"chkSubTotals", "סיכומי ביניים", "functions"});
    return {"tab_sections", "חתכים", {{"סינון", items}, {"החלפה", {{"btnReplace2", "החלף", "find_replace"}}}}};
}

RibbonTab reportsTab()
{
    return {"tab_reports",
            "דוחות",
            {{"סיכומים",
              {{"chkMonthReport", "לפי חודשים וסיווגים", "calendar_today"},
               {"chkWeekReport", "לפי שבועות וסיווגים", "date_range"},
               {"chkDayReport", "לפי ימים וסיווגים", "today"},
               {"chkCustomersReport", "לפי לקוחות", "people"},
               {"chkSuppliersReport", "לפי ספקים", "local_shipping"},
               {"chkBankReport", "מסך חשבונות מאוחד", "account_balance"},
               {"chkGizbaryReport", "דוח גזברי", "assessment"},
               {"chkDailySummary", "סיכום יתרה יומי", "show_chart"}}},
             {"תמונת מצב", {{"chkDash", "לוח שעונים", "speed"}, {"chkComparison", "השוואות", "compare_arrows"}}}}};
}

RibbonTab bankSyncTab()
{
    return {"tab_banksync",
            "התאמת בנק",
            {{"כללי",
              {{"btnExitSync", "יציאה", "exit_to_app"},
               {"btnEndBankSync", "סיים התאמה", "done_all"},
               {"btnStartOrEndBankSync", "התחל", "play_circle_filled"},
               {"btnSwitchToAutoSync", "עבור להתאמה אוטומטית", "sync"},
               {"btnSyncFind", "חפש", "search"},
               {"btnSyncFromFile", "התאמה מקובץ", "description"}}},
             resetGroup("btnSync"),
             budgetGroup("btnSync"),
             constantsGroup("btnSync"),
             {"אפשרויות",
              {{"btnSyncOptions", "אפשרויות", "tune"},
               {"btnLastSyncDate", "תאריך התאמה", "event_available"},
               {"btnClearAccountData", "אפס נתוני חשבון", "settings_backup_restore"},
               {"btnMoveDates", "הזז תאריכים", "next_week"}}}}};
}

RibbonTab importsTab(const QString& number, int firstSource, int lastSource)
{
    // The ribbon has always spelt this one without its first yod.
    constexpr int rivhitOnline = 6;
    RibbonTab tab{"tab_imports" + number, "יבוא נתונים" + number};
    if (firstSource == 1) {
        tab.groups = {{"יבוא מרובה", {{"chkRunNorvilexOnLoad", "הפעל בפתיחה", "dynamic_feed"}}},
                      {"הגדרות כללי", {{"btnImportsIgnoreAlways", "ניהול חריגים", "block"}}}};
    }
    for (const ImportSource& source : importSources().subspan(firstSource - 1, lastSource - firstSource + 1)) {
        tab.groups.push_back({source.appTypeNum == rivhitOnline ? "רווחית אונליין" : source.name,
                              importButtons(importCommandId(source), importOptionsCommandId(source))});
    }
    return tab;
}

RibbonTab optionsTab(bool hasHistory)
{
    RibbonTab tab{"tab_options",
                  "אפשרויות",
                  {{"כללי",
                    {{"btnCredit", "מסגרות אשראי", "credit_card"},
                     {"btnCurrency", "מטבע", "monetization_on"},
                     {"btnLanguage", "שפה", "language"},
                     {"btnColoringRules", "כללי צביעה", "palette"},
                     {"btnFields", "שדות", "view_column"},
                     {"chkLog", "צור קובץ דיווח שגיאות", "bug_report"},
                     {"btnPrintingConfiguration", "הגדרות הדפסה", "print"},
                     {"btnConfiguarion", "הגדרות כלליות", "settings"}}},
                   {"קובץ", {{"btnFileLocation", "מיקום קבצים", "folder"}, {"btnFilePassword", "סיסמה לקובץ", "lock"}}},
                   {"סוגים וסיווגים",
                    {{"btnEditKinds", "ערוך סיווגים", "category"},
                     {"btnEditTypes", "ערוך סוגים", "local_offer"},
                     {"chkCategPrefix", "הצג קטגוריה לפני סוג", "account_tree"},
                     {"btnEditAutoPair", "שיוך אוטומטי", "link"}}}}};
    if (hasHistory) {
        tab.groups.push_back(historyGroup());
        for (RibbonItem& item : tab.groups.front().items)
            item.isNarrow = item.id == u"btnFields" || item.id == u"btnCurrency";
    }
    return tab;
}

} // namespace

std::vector<RibbonTab> ribbonLayout(int width)
{
    const bool isNarrow = width <= narrowRibbon;
    std::vector<RibbonTab> tabs{generalTab(!isNarrow), sectionsTab(), reportsTab(), bankSyncTab()};
    if (width > wideRibbon)
        tabs.push_back(importsTab({}, 1, 15));
    else
        tabs.insert(tabs.end(), {importsTab("1", 1, 6), importsTab("2", 7, 13), importsTab("3", 14, 15)});
    tabs.push_back(optionsTab(isNarrow));
    return tabs;
}

QString importCommandId(const ImportSource& source)
{
    return "btnImports" + source.key + "Import";
}

QString importOptionsCommandId(const ImportSource& source)
{
    return "btnImports" + source.key + "Options";
}

} // namespace pekova
