#include "mainwindow/ui/TaskBar.h"

#include "mainwindow/CommandTable.h"
#include "widgets/Buttons.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace pekova {
namespace {

/// Where the row does not fit, these keep only their icons, the first ones first.
const std::vector<QStringList> captionsToSpare{{"uctlPrevMatch", "uctlNextMatch"},
                                               {"uctlPrint", "uctlSaveTo"},
                                               {"uctlRefresh", "uctlMove", "uctlSubt"},
                                               {"uctlBackToMain", "uctlAddLine", "uctlDelete", "uctlFindMatch"}};

} // namespace

TaskBar::TaskBar(CommandTable& commands) : commands_(commands), row_(new QHBoxLayout(this))
{
    using Variant = TaskpaneButton::Variant;
    setObjectName("frameGeneralTaskpane");
    theme::setLook(this, "pane");
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    row_->setContentsMargins(theme::spacing, 3, theme::spacing, 3);
    row_->setSpacing(theme::spacing / 2);

    const auto addButton = [this](const char* id, const char* caption, const char* glyph,
                                  Variant variant = Variant::Black) {
        add(new TaskpaneButton(id, caption, glyph, variant));
    };
    addButton("uctlBackToMain", "חזרה לראשי", "home");
    addButton("uctlAddLine", "הוסף", "add_circle");
    addButton("uctlDelete", "מחק", "delete");
    addButton("uctlCreateRowLink", "התאם", "link", Variant::Green);
    addButton("uctlFindMatch", "מצא התאמה", "search");
    addButton("uctlPrevMatch", "הקודם", "keyboard_arrow_up");
    addButton("uctlNextMatch", "הבא", "keyboard_arrow_down");
    addButton("uctlRefresh", "רענן", "refresh");
    addButton("uctlMove", "העבר", "swap_horiz");
    addButton("uctlSubt", "הפחת מתקציב", "remove_circle");
    addButton("uctlPrint", "הדפס", "print");
    addButton("uctlSaveTo", "יצא לאקסל", "grid_on");
    row_->addStretch();
    add(named<QCheckBox>("chkShowLinkedRows1", "הצג מותאמות"));
    addButton("uctlFindMatches", "מצא התאמות", "playlist_add_check", Variant::Red);
    connect(&commands, &CommandTable::changed, this, &TaskBar::showStates);
}

void TaskBar::add(QAbstractButton* button)
{
    const QString id = button->objectName();
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    row_->addWidget(button);
    connect(button, &QAbstractButton::clicked, this, [this, id] { commands_.run(id); });
    usualCaptions_.emplace_back(button, button->text());
}

void TaskBar::resizeEvent(QResizeEvent*)
{
    showStates();
}

void TaskBar::showStates()
{
    for (const auto& [button, usual] : usualCaptions_) {
        const CommandState state = commands_.state(button->objectName());
        button->setText(commands_.caption(button->objectName(), usual));
        button->setToolTip({});
        button->setEnabled(state.isEnabled);
        if (auto* paneButton = qobject_cast<TaskpaneButton*>(button))
            paneButton->setValue(state.isChecked);
        else
            button->setChecked(state.isChecked);
        button->setVisible(state.isVisible);
    }
    for (const QStringList& ids : captionsToSpare) {
        if (row_->sizeHint().width() <= width())
            break;
        for (const QString& id : ids) {
            auto* button = findChild<QAbstractButton*>(id);
            button->setToolTip(button->text());
            button->setText({});
        }
    }
}

} // namespace pekova
