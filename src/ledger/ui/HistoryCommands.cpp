#include "ledger/ui/HistoryCommands.h"

#include "ledger/History.h"
#include "ledger/LedgerSession.h"
#include "widgets/DateBox.h"
#include "widgets/Dialog.h"
#include "widgets/KeyboardLayout.h"

#include <QLabel>

namespace pekova {

namespace {

class SelectDateDialog : public Dialog {
public:
    SelectDateDialog(QWidget* parent, Services services, const QString& title, const QString& prompt,
                     OptionalDate resetDate = {})
        : Dialog(parent, u"frmSelectDate"_s, title), prompts_(services.prompts), resetDate_(resetDate),
          box_(new DateBox(services, u"txtCellMasked"_s,
                           {.calendarTitle = u"תאריך"_s, .completesYear = true, .takesOnlyDateKeys = true}))
    {
        auto* label = new QLabel(prompt);
        label->setObjectName(u"Label1"_s);
        addForm()->addRow(label, box_);
        addOkCancel();
    }

    OptionalDate ask() { return run() ? box_->date() : std::nullopt; }

    void accept() override
    {
        const OptionalDate date = box_->requireDate(u"התאריך אינו חוקי"_s);
        if (date && resetDate_ && date > resetDate_) {
            prompts_.warn(u"יש להכניס תאריך שאינו מאוחר מתאריך האיפוס "_s + formatDate(resetDate_));
            box_->setFocus();
        } else if (date) {
            Dialog::accept();
        }
    }

protected:
    bool event(QEvent* event) override
    {
        // A date is typed in digits, as the English layout has them.
        if (event->type() == QEvent::WindowActivate)
            setKeyboardLayout(KeyboardLayout::English);
        return Dialog::event(event);
    }

private:
    Prompts& prompts_;
    OptionalDate resetDate_;
    DateBox* box_;
};

} // namespace

void moveToHistory(QWidget* parent, LedgerSession& session)
{
    if (!session.isWritable() || !session.finishEditing())
        return;
    SelectDateDialog dialog(parent, session.services(), u"העברת שורות להיסטוריה"_s, u"תאריך שעד אליו יועברו שורות:"_s,
                            session.ledger().resetDate);
    if (const OptionalDate date = dialog.ask())
        session.change([&] { History(session.services(), session.file()).moveLinesBefore(*date); });
}

void restoreFromHistory(QWidget* parent, LedgerSession& session)
{
    if (!session.isWritable() || !session.finishEditing())
        return;
    const QString title = u"שחזור שורות"_s;
    History history(session.services(), session.file());
    guarded(session.services().prompts, [&] {
        if (history.isEmpty()) {
            session.services().prompts.show(
                {.text = u"ההיסטוריה ריקה"_s, .icon = Message::Icon::Warning, .title = title});
            return;
        }
        SelectDateDialog dialog(parent, session.services(), title, u"תאריך שממנו והלאה ישוחזרו שורות:"_s);
        if (const OptionalDate date = dialog.ask())
            session.change([&] { history.restoreLinesFrom(*date); });
    });
}

} // namespace pekova
