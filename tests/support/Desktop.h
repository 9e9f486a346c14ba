#pragma once

#include <QDate>
#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

/// The real programs as their own processes on a display of their own. Keys and clicks go through the X server, as a
/// user's do, and what the windows show is read through the programs' automation channel (widgets/AutomationChannel).
namespace pekova::test {

/// A private display server, an X server with a keyboard that types Hebrew and Latin unless Wayland is asked for, and
/// the programs started on it. Processes that the programs start themselves run there too, and end with it.
class Desktop {
public:
    /// Where the windows are shown: an X server, or a Wayland compositor without a screen, as Debian's default desktop
    /// runs on, where the programs draw natively. No keys or clicks reach the compositor from outside; there only pages
    /// are clicked, by a script of their own.
    enum class Screen { X, Wayland };

    /// Why no desktop can be had here, if so.
    static std::optional<QString> unavailable(Screen screen = Screen::X);
    /// The server did not start, or would not take the keyboard.
    struct NoDisplay : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    explicit Desktop(Screen screen = Screen::X);
    /// Starts one in `desktop`; else says why none can be had here, for the test to skip.
    static std::optional<QString> startIn(std::optional<Desktop>& desktop, Screen screen = Screen::X);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    /// Starts a program as a user would, with the home folder of the test.
    QProcess& start(const QString& program, const QStringList& arguments = {});
    /// The day that the programs started from now on take for today.
    void setToday(QDate today) { today_ = today; }

    /// Asks the process of the program that shows the window (by objectName; "*" is any) and gives its answer.
    QJsonObject ask(const QString& program, const QString& window, QJsonObject request) const;
    /// Waits until the program's active window, or its modal dialog, is the one named.
    void waitForWindow(const QString& window, const QString& program = "Pekova") const;
    /// Waits until no process of the program shows that window.
    void waitUntilClosed(const QString& window, const QString& program = "Pekova") const;
    bool shows(const QString& window, const QString& program = "Pekova") const;

    /// "window/child", by objectName.
    QRect rectOf(const QString& path, const QString& program = "Pekova") const;
    QString textOf(const QString& path, const QString& program = "Pekova") const;
    bool isEnabled(const QString& path, const QString& program = "Pekova") const;
    QString focus(const QString& program = "Pekova") const;
    int rowCount(const QString& grid, const QString& program = "Pekova") const;
    QString cell(const QString& grid, int row, int column, const QString& program = "Pekova") const;
    /// The result of a script in the page.
    QJsonValue evaluate(const QString& page, const QString& script, const QString& program = "Pekova") const;
    /// The text of the visible elements that the CSS selector finds, one to a line.
    QString pageText(const QString& page, const QString& selector = "body", const QString& program = "Pekova") const;
    /// Saves a picture of the window or widget, when $PEKOVA_SCREENSHOTS names a folder.
    void screenshot(const QString& path, const QString& name, const QString& program = "Pekova") const;

    void clickAt(QPoint point, int times = 1) const;
    void click(const QString& path, const QString& program = "Pekova") const;
    void tick(const QString& path, const QString& program = "Pekova") const;
    /// Picks the entry of a combo box that has that text.
    void choose(const QString& path, const QString& item, const QString& program = "Pekova") const;
    void clickCell(const QString& grid, int row, int column, const QString& program = "Pekova") const;
    void clickInPage(const QString& page, const QString& selector, const QString& program = "Pekova") const;
    /// Clicks the element from the page's own script, as on Wayland, where no click comes from outside.
    void clickInPageByScript(const QString& page, const QString& selector, const QString& program = "Pekova") const;
    /// The whole screen as the compositor drew it. Wayland only.
    QImage pictureOfScreen() const;
    /// Types text in either language; keys are X key names, such as "Return" or "ctrl+a".
    void type(const QString& text) const;
    void press(const QString& keys) const;

private:
    void startX();
    void startWayland();

    Screen screen_;
    QString display_;
    QString channels_;
    QDate today_;
    std::unique_ptr<QProcess> server_;
    std::vector<std::unique_ptr<QProcess>> programs_;

    QProcessEnvironment environment() const;
    void xdotool(const QStringList& arguments) const;
    /// The text of the widget that has the keyboard, in whichever process that is.
    QString focusedText() const;
    std::optional<QJsonObject> tryAsk(const QString& socket, const QJsonObject& request) const;
};

} // namespace pekova::test
