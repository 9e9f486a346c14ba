#include "support/Windows.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

namespace pekova::test {
namespace {

struct Expected {
    QString name;
    std::function<void(QWidget&)> script;
};

std::deque<Expected> expectedDialogs;

void play(const QPointer<QDialog>& dialog)
{
    const std::string name = dialog->objectName().toStdString();
    if (expectedDialogs.empty() || expectedDialogs.front().name != dialog->objectName()) {
        ADD_FAILURE() << "Unexpected dialog " << name << ": " << dialog->windowTitle().toStdString();
    } else {
        const auto script = std::move(expectedDialogs.front().script);
        expectedDialogs.pop_front();
        try {
            script(*dialog);
            EXPECT_TRUE(waitUntil([&] { return !dialog || !dialog->isVisible(); }, 3000)) << name << " stayed open";
        } catch (const std::exception& error) {
            ADD_FAILURE() << "In " << name << ": " << error.what();
        }
    }
    // Hiding ends even a dialog that refuses to be cancelled.
    if (dialog && dialog->isVisible())
        dialog->hide();
}

class DialogWatcher : public QObject, public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { qApp->installEventFilter(this); }

    void OnTestEnd(const testing::TestInfo&) override
    {
        for (const Expected& expected : std::exchange(expectedDialogs, {}))
            ADD_FAILURE() << "This dialog never came: " << expected.name.toStdString();
    }

    bool eventFilter(QObject* target, QEvent* event) override
    {
        auto* dialog =
            event->type() == QEvent::Show && !event->spontaneous() ? qobject_cast<QDialog*>(target) : nullptr;
        if (dialog && dialog->isModal()) {
            QTimer::singleShot(0, this, [shown = QPointer(dialog)] {
                if (shown && shown->isVisible())
                    play(shown);
            });
        }
        return false;
    }
};

} // namespace

void expectDialog(const QString& name, std::function<void(QWidget&)> script)
{
    expectedDialogs.push_back({name, std::move(script)});
}

void typeFileName(QWidget& dialog, const QString& name)
{
    // As a user types it: the dialog copies what it selects for a name into the box only while nobody types there.
    auto& files = child<QAbstractItemView>(dialog, "listView");
    files.clearSelection();
    const QSignalBlocker typing(files.selectionModel());
    child<QLineEdit>(dialog, "fileNameEdit").setText(name);
}

void expectFileChoice(const std::optional<QString>& path)
{
    expectDialog("dlgFile", [path](QWidget& dialog) {
        if (!path)
            return press(dialog, Qt::Key_Escape);
        typeFileName(dialog, *path);
        static_cast<QDialog&>(dialog).accept();
    });
}

void expectCalendar(const QString& date)
{
    expectDialog("frmCalendar", [date](QWidget& dialog) {
        child<QCalendarWidget>(dialog, "MonthView1").setSelectedDate(day(date));
        press(dialog, Qt::Key_Return);
    });
}

std::unique_ptr<testing::TestEventListener> makeDialogWatcher()
{
    return std::make_unique<DialogWatcher>();
}

} // namespace pekova::test
