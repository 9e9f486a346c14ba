#include "reports/bank/BalancePages.h"

#include "accounts/Conversion.h"
#include "core/Amounts.h"
#include "core/Html.h"
#include "platform/TextFile.h"
#include "reports/ReportPage.h"

#include <QColor>

namespace pekova {
namespace {

const QString styleSheet = u"styles/bank-report.css"_s;
const QString reportName = u"דו\"ח איחוד בנקים"_s;

enum class Links { Live, None };

/// Writes the table, or a part of it. A block is the columns of one account or, when rotated, of one day.
class TableWriter {
public:
    TableWriter(Html& html, const DailyBalances& report, BalanceLayout layout, Links links)
        : html_(html), report_(report), isRotated_(layout.isRotated), isSelectorReset_(layout.selectorIsReset),
          columns_(layout.columns()), links_(links)
    {}

    int blockCount() const { return isRotated_ ? report_.dayCount() : int(report_.series.size()); }

    /// A caption stands over the headings, and with them over every sheet that the table takes.
    void write(int first, int end, const QString& caption = {})
    {
        const auto table = html_.scope("table", {{"class", isRotated_ ? u"toptbl rotated"_s : u"toptbl"_s}});
        writeHeadings(first, end, caption);
        const auto body = html_.scope("tbody");
        const int rows = isRotated_ ? int(report_.series.size()) : report_.dayCount();
        for (int row = 0; row < rows; ++row) {
            const auto line = html_.scope("tr");
            isRotated_ ? writeName(row, {}) : writeDate(row, {});
            for (int block = first; block < end; ++block)
                isRotated_ ? writeDay(row, block) : writeDay(block, row);
        }
    }

private:
    void writeHeadings(int first, int end, const QString& caption)
    {
        const auto head = html_.scope("thead");
        if (!caption.isEmpty()) {
            const QString width = QString::number(1 + (end - first) * int(columns_.size()));
            // The caption is centred on the sheet, however narrow the table beneath it.
            html_.open("tr", {{"class", u"caption"_s}})
                .open("th", {{"colspan", width}})
                .element("span", caption)
                .close()
                .close();
        }
        html_.open("tr", {{"class", u"names"_s}});
        writeCorner();
        const QString span = QString::number(columns_.size());
        for (int block = first; block < end; ++block)
            isRotated_ ? writeDate(block, span) : writeName(block, span);
        html_.close().open("tr", {{"class", u"titles"_s}}).element("th", isRotated_ ? u"בנק"_s : u"תאריך"_s);
        for (int block = first; block < end; ++block)
            for (const DayColumn column : columns_)
                html_.element("th", titleOf(column));
        html_.close();
    }

    void writeCorner()
    {
        const auto currency = report_.merged.viewCurrency;
        const auto corner = html_.scope("th", {{"class", currency ? u"converted"_s : QString()}});
        if (isRotated_ || links_ == Links::None) {
            html_.text(currency ? u"מומר למטבע: "_s + currencyName(*currency) : QString());
            return;
        }
        html_.text(u"המר ל: "_s);
        const auto selector = html_.scope("select", {{"id", u"currnecycombo"_s}});
        const int chosen = isSelectorReset_ ? int(Currency::Shekel) : currency ? int(*currency) : -1;
        for (int value = -1; const QString& name : QStringList{u"ללא המרה"_s} + currencyNames()) {
            html_.element("option", name,
                          {{"value", QString::number(value)}, {"selected", flagAttribute(value == chosen)}});
            ++value;
        }
    }

    void writeDate(int day, const QString& span)
    {
        html_.element("th", formatDate(report_.fromDate.addDays(day)), {{"colspan", span}});
    }

    void writeName(size_t account, const QString& span)
    {
        const bool isLink = links_ == Links::Live && !report_.isTotal(account);
        const QString click = isLink ? conversionClick + QString::number(account) : QString();
        // Upright, only the caption under the name leads to the file's factor.
        const auto cell = html_.scope("th", {{"colspan", span}, {clickAttribute(), isRotated_ ? click : QString()}});
        html_.element("font", report_.nameOf(account), {{"color", QColor(report_.colourOf(account)).name()}});
        if (!report_.isTotal(account))
            html_.element("small", conversionCaption(report_.merged.accounts[account].factor, isRotated_),
                          {{"class", u"conversion"_s}, {clickAttribute(), isRotated_ ? QString() : click}});
    }

    void writeDay(size_t account, int day)
    {
        const DayFigures& figures = report_.series[account][day];
        const bool isTotal = report_.isTotal(account);
        const bool isReset = !isRotated_ && !isTotal && report_.resetDates[account] == report_.fromDate.addDays(day);
        const bool hasLines = figures.income != 0 || figures.expense != 0;
        for (const DayColumn column : columns_) {
            const auto zone = figures.zoneOf(column);
            QString look = zone ? balanceColorName(*zone) : QString();
            if (column == DayColumn::Excess)
                look += u" last"_s;
            if (isReset || isTotal)
                look += isReset ? u" reset"_s : u" total"_s;
            const bool isLink = links_ == Links::Live && !isTotal && (isRotated_ || !zone || hasLines);
            html_.element(
                "td", figureText(figures.amount(column), column, isTotal),
                {{"class", look},
                 {clickAttribute(), isLink ? u"%1 %2 %3"_s.arg(int(column)).arg(day).arg(account) : QString()}});
        }
    }

    const char* clickAttribute() const { return isRotated_ ? "data-double-click" : "data-click"; }

    /// The rotated view writes a file's incomes and expenses as plain numbers, with the minus before the digits; its
    /// balances, its excesses and the whole row of sums carry it after them.
    QString figureText(double amount, DayColumn column, bool isTotal) const
    {
        const QString text = formatWholeSumWithSign(amount);
        const bool isPlain = isRotated_ && !isTotal && (column == DayColumn::Income || column == DayColumn::Expense);
        return isPlain && text.endsWith(u'-') ? u'-' + text.chopped(1) : text;
    }

    Html& html_;
    const DailyBalances& report_;
    bool isRotated_;
    bool isSelectorReset_;
    std::vector<DayColumn> columns_;
    Links links_;
};

QString printTitle(const DailyBalances& report, BalanceLayout layout)
{
    if (!layout.isRotated)
        return reportName + u" - פקובה מזומנים"_s;
    return u"פקובה מזומנים  - %1 %2 - %3"_s.arg(reportName, formatDate(report.toDate), formatDate(report.fromDate));
}

void writePictures(Html& html, const QStringList& pictures)
{
    if (pictures.isEmpty())
        return;
    const auto sheet = html.scope("section", {{"id", u"tblGraphImages"_s}});
    // Each picture keeps its own size on paper and in a saved page.
    for (const QString& picture : pictures)
        html.single("img", {{"src", picture},
                            {"width", QString::number(printedChartSize.width())},
                            {"height", QString::number(printedChartSize.height())}});
}

} // namespace

std::vector<DayColumn> BalanceLayout::columns() const
{
    if (showsIncomeAndExpense)
        return {allDayColumns.begin(), allDayColumns.end()};
    return {DayColumn::Balance, DayColumn::Excess};
}

QString conversionCaption(double factor, bool isRotated)
{
    // The rotated report names the factor by its whole number, though the amounts take it as typed.
    if (isRotated && factor != 0)
        return u'<' + (factor > 0 ? u"מוכפל ב:"_s : u"מחולק ב:"_s) + QString::number(wholeConversionNumber(factor)) +
               u'>';
    if (isRotated)
        return u'<' + conversionDescription(factor) + u'>';
    if (factor == 0)
        return u"ללא הכפלה"_s;
    return (factor > 0 ? u"מוכפל ב: "_s : u"מחולק ב: "_s) + formatFactor(factor);
}

QString balancePage(const DailyBalances& report, BalanceLayout layout)
{
    Html html;
    TableWriter table(html, report, layout, Links::Live);
    table.write(0, table.blockCount());
    return html.page({.title = reportName, .styles = {styleSheet}, .scripts = {u"scripts/bank-report.js"_s}});
}

QString balancePrintPage(const DailyBalances& report, BalanceLayout layout, const QStringList& pictures)
{
    const int columnsPerSheet = layout.isRotated ? 12 : 16;
    const int blocksPerSheet = columnsPerSheet / int(layout.columns().size());
    Html html;
    TableWriter table(html, report, layout, Links::None);
    for (int first = 0; first < table.blockCount(); first += blocksPerSheet) {
        const auto sheet = html.scope("section");
        // The rotated view's title heads every sheet, also those on which its files go on.
        if (first == 0 && !layout.isRotated)
            html.element("h3", printTitle(report, layout));
        table.write(first, std::min(first + blocksPerSheet, table.blockCount()),
                    layout.isRotated ? printTitle(report, layout) : QString());
    }
    writePictures(html, pictures);
    return html.page({.title = reportName, .styles = {styleSheet}});
}

QString balanceFilePage(const DailyBalances& report, BalanceLayout layout, const QStringList& pictures)
{
    Html html;
    TableWriter table(html, report, layout, Links::None);
    table.write(0, table.blockCount());
    writePictures(html, pictures);
    return u"<!DOCTYPE html>\n<html dir=\"rtl\" lang=\"he\"><head><meta charset=\"utf-8\"><style>%1</style></head>"
           u"<body>%2</body></html>\n"_s.arg(QString::fromUtf8(readFile(u":/"_s + styleSheet)), html.markup());
}

QString initialBankReportPage()
{
    Html html;
    // A click anywhere on it asks for the new group, the button only shows where.
    html.open("main", {{"class", u"initial"_s}, {"data-click", u"add"_s}})
        .glyph(u"account_balance"_s)
        .element("h1", reportName);
    html.element("p", u"יתרות של כמה חשבונות יחד, יום אחר יום. בחרו קבוצה מהרשימה, או צרו קבוצת קבצים חדשה."_s);
    html.element("button", u"הוסף קבוצה"_s).close();
    return html.page({.title = reportName, .styles = {styleSheet}});
}

} // namespace pekova
