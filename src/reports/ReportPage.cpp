#include "reports/ReportPage.h"

#include "core/Amounts.h"
#include "reports/ReportTable.h"

#include <QFile>

namespace pekova {
namespace {

using Role = ReportRow::Role;

const QString styleSheet = u"styles/report.css"_s;

enum class Links { Live, None };

/// Of the rows of kinds and types, every other one has the second shade of its side. The count runs on from the
/// expenses into the incomes.
enum class Shade { First, Second };

QString rowClass(const ReportRow& row, Shade shade)
{
    static const std::array roles{u"opening"_s, u"item"_s,       u"category"_s, u"side"_s,
                                  u"surplus"_s, u"cumulative"_s, u"credit"_s,   u"gap"_s};
    const QString& role = roles[size_t(row.role)];
    if (row.role < Role::Item || row.role > Role::SideTotal)
        return role;
    const QString side = row.item.side == Side::Income ? u" incomes"_s : u" expenses"_s;
    return role + side + (shade == Shade::Second ? u" second"_s : QString());
}

QString cellText(const ReportTable& table, const ReportCell& cell)
{
    if (!cell.amount || !cell.text.isNull())
        return cell.text;
    const QString text =
        table.keepsMinusOfSmallSums ? formatWholeSumWithSign(*cell.amount) : formatWholeSum(*cell.amount);
    return table.minusComesFirst && text.endsWith(u'-') ? u'-' + text.chopped(1) : text;
}

void writeRow(Html& html, const ReportTable& table, const ReportRow& row, int first, int end, Links links, Shade shade)
{
    const auto line = html.scope("tr", {{"class", rowClass(row, shade)}});
    html.open("th");
    if (table.showsSwatches && row.item.colour.isValid()) {
        html.open("svg", {{"class", u"swatch"_s}});
        html.element("rect", {}, {{"width", u"100%"_s}, {"height", u"100%"_s}, {"fill", row.item.colour.name()}});
        html.close().text(u"\u00a0"_s);
    }
    html.text(row.item.name).close();
    for (int column = first; column < end; ++column) {
        const ReportCell& cell = row.cells[column];
        const bool isDate = row.role == Role::Opening && column == 0 && table.openingDate;
        const bool isLink = cell.isLink && links == Links::Live;
        html.element(
            "td", isDate ? formatDate(table.openingDate) : cellText(table, cell),
            {{"class", cell.look}, {"data-click", isLink ? ReportTable::clickId(row.item.id, column) : QString()}});
    }
}

/// Two thin empty rows, the first of them underlined.
void writeSpacer(Html& html, const char* tag, int first, int end)
{
    const auto rows = html.scope(tag, {{"class", u"spacer"_s}});
    for (int line = 0; line < 2; ++line) {
        const auto row = html.scope("tr");
        html.element("th", {});
        for (int column = first; column < end; ++column)
            html.element("td", {});
    }
}

void writeColumns(Html& html, const ReportTable& table, int first, int end, Links links)
{
    html.open("header", {{"class", u"tblTitle"_s}});
    for (const QString& line : table.title)
        html.element("div", line);
    html.close();

    const QString nameWidth = table.nameWidth ? u"--names: %1px"_s.arg(*table.nameWidth) : QString();
    const auto grid =
        html.scope("table", {{"class", first == 0 ? u"toptbl first"_s : u"toptbl"_s}, {"style", nameWidth}});
    html.open("thead").open("tr").element("th", {});
    for (int column = first; column < end; ++column) {
        const ReportHeading& heading = table.headings[column];
        const bool isLink = heading.isLink && links == Links::Live;
        html.element("th", heading.text, {{"data-click", isLink ? ReportTable::clickId({}, column) : QString()}});
    }
    html.close().close();

    html.open("tbody");
    int items = 0;
    for (const ReportRow& row : table.rows) {
        if (row.role == Role::Credit && table.spacesCreditRows) {
            html.close();
            writeSpacer(html, "tbody", first, end);
            html.open("tbody");
        }
        const bool isSecond = row.role == Role::Item && items++ % 2 == 1;
        writeRow(html, table, row, first, end, links, isSecond ? Shade::Second : Shade::First);
    }
    html.close();
    if (table.endsWithSpacer)
        writeSpacer(html, "tfoot", first, end);
}

QString pageOf(const Html& body, const ReportTable& table)
{
    return body.page({.title = table.title.value(0), .styles = {styleSheet}, .bodyClass = table.look});
}

} // namespace

Html reportBody(const ReportTable& table)
{
    Html html;
    writeColumns(html, table, 0, int(table.headings.size()), Links::Live);
    return html;
}

QString reportPage(const ReportTable& table)
{
    Html html;
    html.open("div", {{"id", reportBodyId}});
    writeColumns(html, table, 0, int(table.headings.size()), Links::Live);
    return pageOf(html.close(), table);
}

QString reportPrintPage(const ReportTable& table, const QStringList& pictures)
{
    Html html;
    const int columns = int(table.headings.size());
    for (int first = 0; first < columns; first += table.columnsPerPrintPage) {
        const auto sheet = html.scope("section");
        writeColumns(html, table, first, std::min(first + table.columnsPerPrintPage, columns), Links::None);
    }
    if (!pictures.isEmpty()) {
        const auto sheet = html.scope("section", {{"id", u"tblGraphImages"_s}});
        // A picture is drawn with more dots than it has pixels on paper, so its size is given.
        for (const QString& picture : pictures)
            html.single("img", {{"src", picture},
                                {"width", QString::number(printedChartSize.width())},
                                {"height", QString::number(printedChartSize.height())}});
    }
    return pageOf(html, table);
}

QString reportFilePage(const ReportTable& table)
{
    QFile style(u":/"_s + styleSheet);
    style.open(QIODevice::ReadOnly);
    Html html;
    html.open("body", {{"class", table.look}}).open("div", {{"id", reportBodyId}});
    writeColumns(html, table, 0, int(table.headings.size()), Links::None);
    return u"<!DOCTYPE html>\n<html dir=\"rtl\" lang=\"he\"><head><meta charset=\"utf-8\"><style>"_s +
           QString::fromUtf8(style.readAll()) + u"</style></head>"_s + html.close().close().markup() + u"</html>\n"_s;
}

} // namespace pekova
