#pragma once

#include "support/Pages.h"
#include "support/Windows.h"
#include "widgets/TickList.h"

namespace pekova::test {

/// An open report window, as its user sees it. Header only, because few tests link it.
struct Report {
    QWidget& window;

    PageView& page() const { return child<PageView>(window, "wbReport"); }
    QString title() const { return pageText(page(), ".tblTitle"); }
    QString headings() const { return pageTexts(page(), "thead th:not(:first-child)").join(u'|'); }
    /// The name and the cells of each row that the CSS selector finds, with "|" between them.
    QStringList rows(const QString& selector = "tbody tr") const
    {
        return evaluate(page(), u"[...document.querySelectorAll('%1')].map(row => "
                                "[...row.cells].map(cell => cell.textContent).join('|'))"_s.arg(selector))
            .toStringList();
    }
    QString row(const QString& selector) const { return rows(selector).join(u'\n'); }

    TickList& list(int breakdown = 1) const { return child<TickList>(window, u"wbList%1"_s.arg(breakdown)); }
    void tick(const QString& id, int breakdown = 1) const
    {
        list(breakdown).scrollTo(list(breakdown).indexOf(id));
        clickIndex(list(breakdown), list(breakdown).indexOf(id));
    }
    void clickSum(const QString& rowId, int column) const { clickCommand(page(), u"%1 %2"_s.arg(rowId).arg(column)); }
    void click(const QString& name) const { test::click(window, name); }
    void setRange(const QString& from, const QString& to, const QString& suffix = {}) const
    {
        fill(window, "txtFrom" + suffix, from);
        fill(window, "txtTo" + suffix, to);
    }
    /// Pictures the window with its charts, when screenshots are asked for.
    void picture(const QString& name) const
    {
        if (qEnvironmentVariableIsEmpty("PEKOVA_SCREENSHOTS"))
            return;
        window.showNormal();
        window.resize(1366, 730);
        // Open, the pane is closed from its own bar.
        const bool wasOpen = child<QPushButton>(window, "chkShowGraphs").isChecked();
        if (!wasOpen)
            click("cmdShowGraphpane");
        letEventsRun(1000);
        screenshot(window, name);
        if (!wasOpen) {
            click("picHideGraphpane");
            letEventsRun(500);
        }
    }
};

/// Runs the script in the report window of that name, and then closes it.
inline void expectReport(const QString& name, std::function<void(Report)> script)
{
    expectDialog(name, [script](QWidget& window) {
        script({window});
        click(window, "cmdClose");
    });
}

} // namespace pekova::test
