#include "widgets/Theme.h"

#include "platform/TextFile.h"
#include "widgets/Style.h"

#include <QApplication>
#include <QRegularExpression>

namespace pekova::theme {
namespace {

struct NamedColour {
    const char* name;
    QColor colour;
};

constexpr NamedColour colours[] = {
    {"accent", accent},
    {"accentHover", accentHover},
    {"accentDark", accentDark},
    {"accentSoft", accentSoft},
    {"selection", selection},
    {"active", active},
    {"window", window},
    {"surface", surface},
    {"stripe", stripe},
    {"header", header},
    {"border", border},
    {"gridLine", gridLine},
    {"pane", pane},
    {"paneHover", paneHover},
    {"paneText", paneText},
    {"text", text},
    {"mutedText", mutedText},
    {"disabledText", disabledText},
    {"income", income},
    {"incomeSoft", incomeSoft},
    {"expense", expense},
    {"expenseSoft", expenseSoft},
    {"warning", warning},
    {"warningSoft", warningSoft},
};

QPalette palette()
{
    QPalette palette(text, surface, surface, border, gridLine, text, surface, surface, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::AlternateBase, stripe);
    palette.setColor(QPalette::Highlight, selection);
    palette.setColor(QPalette::HighlightedText, text);
    palette.setColor(QPalette::PlaceholderText, disabledText);
    palette.setColor(QPalette::Link, accent);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

QString styleSheet()
{
    QString sheet = QString::fromUtf8(readFile(u":/styles/application.qss"_s));
    for (const auto& [name, colour] : colours)
        sheet.replace(QRegularExpression(u"@%1\\b"_s.arg(name)), colour.name());
    return sheet;
}

} // namespace

void apply()
{
    QApplication::setStyle(new Style);
    QFont font(u"Liberation Sans"_s);
    font.setPixelSize(fontPixels);
    QApplication::setFont(font);
    QApplication::setPalette(palette());
    qApp->setStyleSheet(styleSheet());
}

QString pageVariables()
{
    QString variables;
    for (const auto& [name, colour] : colours)
        variables += u"--%1:%2;"_s.arg(name, colour.name());
    return u":root{%1}"_s.arg(variables);
}

void setLook(QWidget* widget, const char* look)
{
    widget->setProperty("look", QString(look));
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
}

} // namespace pekova::theme
