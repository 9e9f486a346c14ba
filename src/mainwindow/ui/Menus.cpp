#include "mainwindow/ui/Menus.h"

#include "mainwindow/CommandTable.h"
#include "widgets/Icons.h"

#include <QMenu>

namespace pekova {
namespace {

struct Entry {
    QString id;
    QString caption;
    QString glyph;
};

const Entry separator;

enum class Edge { Natural, RightAtPoint };

void popUp(QWidget* window, CommandTable& commands, const char* name, QPoint position,
           std::initializer_list<Entry> entries, Edge edge = Edge::Natural)
{
    auto* menu = new QMenu(window);
    menu->setObjectName(name);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const Entry& entry : entries) {
        const CommandState state = commands.state(entry.id);
        if (entry.id.isEmpty()) {
            menu->addSeparator();
        } else if (state.isVisible) {
            QAction* action = menu->addAction(glyphIcon(entry.glyph), commands.caption(entry.id, entry.caption));
            action->setObjectName(entry.id);
            action->setEnabled(state.isEnabled);
            // Queued, so that the menu is gone and the grid has the focus again.
            QObject::connect(
                action, &QAction::triggered, &commands, [&commands, id = entry.id] { commands.run(id); },
                Qt::QueuedConnection);
        }
    }
    // Qt lets a right-to-left menu flow leftwards only from where the mouse is, not from a point given by the keys.
    menu->popup(edge == Edge::RightAtPoint ? position - QPoint(menu->sizeHint().width(), 0) : position);
}

} // namespace

void showLineMenu(QWidget* window, CommandTable& commands, QPoint position)
{
    popUp(window, commands, "mnuContext", position,
          {{"uctlBackToMain", "חזרה לראשי", "home"},
           {"mnuAddLine", "הוסף", "add_circle"},
           {"mnuDuplicate", "שכפל", "content_copy"},
           {"uctlDelete", "מחק", "delete"},
           {"uctlCreateRowLink", "ה&תאם", "link"},
           {"uctlRefresh", "רענן", "refresh"},
           {"mnuMove", "ה&עבר", "swap_horiz"},
           {"uctlSubt", "ה&פחת מתקציב", "remove_circle"},
           {"mnuMoveToIgnoreAlways", "העבר לחריגים", "block"},
           {"mnuConvertToConstantLine", "הפוך לפעולה קבועה", "repeat"},
           {"mnuAddToAutoPair", "הוסף לשיוך אוטומטי", "link"},
           {"mnuDoubles", "הצג כפילויות", "filter_none"},
           {"mnuFilterByChoice", "סנן לפי בחירה", "filter_list"},
           separator,
           {"btnForeColor_bottom", "צבע ידני לטקסט", "text_format"},
           {"btnBackColor_bottom", "צבע ידני לרקע", "format_paint"},
           {"btnClearColors", "איפוס צבעים ידניים", "format_color_reset"}},
          Edge::RightAtPoint);
}

void showHelpMenu(QWidget* window, CommandTable& commands, QPoint position)
{
    popUp(window, commands, "mnuHelpPages", position,
          {{"mnuGeneralHelp", "&מדריך הפעלה\tF1", "menu_book"},
           {"mnuBankSyncHelp", "&עזרה של התאמת בנק", "account_balance"},
           {"mnuHandlingCommonMalfunctions", "&טיפול בתקלות נפוצות", "build"},
           {"mnuRemoteSupport", "&תמיכה מרחוק לתוכנת פקובה מזומנים", "screen_share"},
           {"mnuSupportRequestForm", "&טופס בקשת תמיכה", "mail_outline"},
           separator,
           {"mnuForum", "&פורום", "forum"},
           {"mnuCustomerPage", "&כניסה לדף לקוחות באתר", "person"},
           {"mnuAbout", "&אודות", "info"}});
}

} // namespace pekova
