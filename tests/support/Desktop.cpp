#include "support/Desktop.h"

#include "support/Paths.h"
#include "support/Windows.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLibraryInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace pekova::test {
namespace {

/// Whether the process was started with this desktop's channels, which only its own programs are.
bool isStartedHere(pid_t pid, const QString& channels)
{
    QFile environment(u"/proc/%1/environ"_s.arg(pid));
    if (!environment.open(QIODevice::ReadOnly))
        return false;
    return environment.readAll().split('\0').contains("PEKOVA_AUTOMATION=" + QFile::encodeName(channels));
}

constexpr int patience = 20000;

QStringList windowNames(const QJsonObject& windows)
{
    QStringList names;
    for (const QJsonValue& each : windows["windows"].toArray())
        names.push_back(each["name"].toString());
    return names;
}

QRect toRect(const QJsonValue& value)
{
    const QJsonArray rect = value.toArray();
    return {rect[0].toInt(), rect[1].toInt(), rect[2].toInt(), rect[3].toInt()};
}

QString quoted(const QString& text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)) + "[0]";
}

/// Keys and clicks travel through the X server, and the answers through a socket of their own: give them time to
/// arrive before the next question.
void letInputArrive()
{
    letEventsRun(60);
}

/// Under the sanitizers, the programs write their reports here: most of their processes are started by the programs
/// themselves, so no exit code of theirs reaches the test.
QString sanitizerReports()
{
    return inHome(".sanitizers");
}

void failOnSanitizerReports()
{
    const QDir folder(sanitizerReports());
    for (const QString& name : folder.entryList(QDir::Files)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray report = file.readAll();
        if (report.contains("ERROR: ") || report.contains("runtime error: "))
            ADD_FAILURE() << "A program reported under the sanitizers:\n" << report.toStdString();
    }
}

} // namespace

std::optional<QString> Desktop::startIn(std::optional<Desktop>& desktop, Screen screen)
{
    if (auto reason = unavailable(screen))
        return reason;
    try {
        desktop.emplace(screen);
    } catch (const NoDisplay& failure) {
        return QString::fromUtf8(failure.what());
    }
    return std::nullopt;
}

std::optional<QString> Desktop::unavailable(Screen screen)
{
    if (screen == Screen::Wayland) {
        if (QStandardPaths::findExecutable("weston").isEmpty())
            return u"weston is not installed (scripts/setup installs it)"_s;
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqwayland-generic.so"))
            return u"Qt's Wayland platform is not installed (qt6-wayland; scripts/setup installs it)"_s;
        return std::nullopt;
    }
    for (const char* program : {"Xvfb", "xdotool", "setxkbmap"})
        if (QStandardPaths::findExecutable(program).isEmpty())
            return u"%1 is not installed (scripts/setup installs it)"_s.arg(program);
    return std::nullopt;
}

Desktop::Desktop(Screen screen) : screen_(screen), channels_(inHome(".automation"))
{
    QDir().mkpath(channels_);
    QDir().mkpath(sanitizerReports());
    if (screen == Screen::Wayland)
        startWayland();
    else
        startX();
}

void Desktop::startX()
{
    // The server itself takes a display that no other server holds, so that tests side by side never share one, and
    // names it once it takes clients.
    auto server = std::make_unique<QProcess>();
    server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server->start("Xvfb", {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
    QByteArray said;
    const bool named = waitUntil(
        [&] {
            said += server->readAllStandardOutput();
            return said.contains('\n') || server->state() == QProcess::NotRunning;
        },
        10000);
    if (named && said.contains('\n') && server->state() == QProcess::Running) {
        display_ = u':' + QString::fromLatin1(said.trimmed());
        server_ = std::move(server);
    }
    if (display_.isEmpty())
        throw NoDisplay("No X server could be started");
    // Hebrew and Latin letters each have keys of their own, as on a Hebrew user's keyboard.
    if (QProcess::execute("setxkbmap", {"-display", display_, "-layout", "us,il"}) != 0)
        throw NoDisplay("The X server's keyboard could not be set");
}

/// The compositor and its socket live in a runtime folder of their own, which only the user may enter. It draws in
/// memory, and lets a client photograph the screen.
void Desktop::startWayland()
{
    const QString runtime = inHome(".wayland");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    display_ = "wayland-pekova";
    server_ = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime);
    server_->setProcessEnvironment(environment);
    server_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_->setStandardOutputFile(QProcess::nullDevice());
    server_->start("weston", {"--backend=headless-backend.so", "--use-pixman", "--socket=" + display_, "--width=1366",
                              "--height=768", "--idle-time=0", "--debug"});
    const QString socket = QDir(runtime).filePath(display_);
    if (!waitUntil([&] { return QFile::exists(socket) || server_->state() == QProcess::NotRunning; }, 10000) ||
        server_->state() != QProcess::Running)
        throw NoDisplay("No Wayland compositor could be started");
}

Desktop::~Desktop()
{
    // The programs' own processes are known by their channels.
    std::vector<pid_t> started;
    for (const QString& name : QDir(channels_).entryList(QDir::System)) {
        // A program that ended without closing its channel leaves it behind, and its number may belong to another
        // process by now, such as another test's X server.
        if (const pid_t pid = name.section(u'-', -1).toInt(); pid > 0 && isStartedHere(pid, channels_))
            started.push_back(pid);
    }
    for (const pid_t pid : started)
        kill(pid, SIGTERM);
    for (const auto& program : programs_)
        if (!program->waitForFinished(5000))
            program->kill();
    for (const pid_t pid : started)
        if (!waitUntil([&] { return !isStartedHere(pid, channels_); }, 5000))
            kill(pid, SIGKILL);
    server_->terminate();
    server_->waitForFinished(5000);
    failOnSanitizerReports();
}

QProcessEnvironment Desktop::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (screen_ == Screen::Wayland) {
        environment.remove("DISPLAY");
        environment.insert("XDG_RUNTIME_DIR", inHome(".wayland"));
        environment.insert("WAYLAND_DISPLAY", display_);
        environment.insert("QT_QPA_PLATFORM", "wayland");
    } else {
        environment.insert("DISPLAY", display_);
        environment.insert("QT_QPA_PLATFORM", "xcb");
    }
    environment.insert("PEKOVA_AUTOMATION", channels_);
    if (today_.isValid())
        environment.insert("PEKOVA_TODAY", today_.toString(Qt::ISODate));
    if (geteuid() == 0)
        environment.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    for (const QString& options : {u"ASAN_OPTIONS"_s, u"UBSAN_OPTIONS"_s})
        if (environment.contains(options))
            environment.insert(options, environment.value(options) + ":log_path=" + sanitizerReports() + "/report");
    return environment;
}

QProcess& Desktop::start(const QString& program, const QStringList& arguments)
{
    auto& process = programs_.emplace_back(std::make_unique<QProcess>());
    process->setProcessEnvironment(environment());
    process->setWorkingDirectory(inHome(""));
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(programPath(program), arguments);
    if (!process->waitForStarted())
        throw std::runtime_error("The program did not start: " + program.toStdString());
    return *process;
}

std::optional<QJsonObject> Desktop::tryAsk(const QString& socket, const QJsonObject& request) const
{
    QLocalSocket channel;
    channel.connectToServer(socket);
    if (!channel.waitForConnected(2000))
        return std::nullopt;
    channel.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    while (!channel.canReadLine())
        if (!channel.waitForReadyRead(patience))
            return std::nullopt;
    return QJsonDocument::fromJson(channel.readLine()).object();
}

QJsonObject Desktop::ask(const QString& program, const QString& window, QJsonObject request) const
{
    QJsonObject answer;
    const bool found = waitUntil(
        [&] {
            for (const QString& name : QDir(channels_).entryList({program + "-*"}, QDir::System)) {
                const QString socket = QDir(channels_).filePath(name);
                const auto windows = tryAsk(socket, {{"op", "windows"}});
                if (!windows || (window != u"*" && !windowNames(*windows).contains(window)))
                    continue;
                if (request["op"].toString() == u"windows") {
                    answer = *windows;
                    return true;
                }
                if (const auto given = tryAsk(socket, request); given && !given->contains("error")) {
                    answer = *given;
                    return true;
                }
            }
            return false;
        },
        patience);
    if (!found)
        throw std::runtime_error(
            u"No window of %1 answers %2"_s.arg(program, QJsonDocument(request).toJson()).toStdString());
    return answer;
}

bool Desktop::shows(const QString& window, const QString& program) const
{
    for (const QString& name : QDir(channels_).entryList({program + "-*"}, QDir::System))
        if (const auto windows = tryAsk(QDir(channels_).filePath(name), {{"op", "windows"}}))
            if (windowNames(*windows).contains(window))
                return true;
    return false;
}

void Desktop::waitForWindow(const QString& window, const QString& program) const
{
    if (!waitUntil([&] { return shows(window, program); }, 60000))
        throw std::runtime_error("This window never opened: " + window.toStdString());
    letInputArrive();
}

void Desktop::waitUntilClosed(const QString& window, const QString& program) const
{
    if (!waitUntil([&] { return !shows(window, program); }, 60000))
        throw std::runtime_error("This window stays open: " + window.toStdString());
}

QRect Desktop::rectOf(const QString& path, const QString& program) const
{
    return toRect(ask(program, path.section(u'/', 0, 0), {{"op", "widget"}, {"path", path}})["rect"]);
}

QString Desktop::textOf(const QString& path, const QString& program) const
{
    return ask(program, path.section(u'/', 0, 0), {{"op", "widget"}, {"path", path}})["text"].toString();
}

bool Desktop::isEnabled(const QString& path, const QString& program) const
{
    return ask(program, path.section(u'/', 0, 0), {{"op", "widget"}, {"path", path}})["enabled"].toBool();
}

QString Desktop::focus(const QString& program) const
{
    return ask(program, "*", {{"op", "windows"}})["focus"].toString();
}

int Desktop::rowCount(const QString& grid, const QString& program) const
{
    return ask(program, grid.section(u'/', 0, 0), {{"op", "grid"}, {"path", grid}})["rows"].toInt();
}

QString Desktop::cell(const QString& grid, int row, int column, const QString& program) const
{
    return ask(program, grid.section(u'/', 0, 0),
               {{"op", "grid"}, {"path", grid}, {"row", row}, {"column", column}})["text"]
        .toString();
}

QJsonValue Desktop::evaluate(const QString& page, const QString& script, const QString& program) const
{
    return ask(program, page.section(u'/', 0, 0), {{"op", "page"}, {"path", page}, {"script", script}})["value"];
}

QString Desktop::pageText(const QString& page, const QString& selector, const QString& program) const
{
    const QJsonValue texts = evaluate(page,
                                      u"[...document.querySelectorAll(%1)].filter(e => e.getClientRects().length)"
                                      ".map(e => e.innerText.trim()).join('\\n')"_s.arg(quoted(selector)),
                                      program);
    return texts.toString();
}

void Desktop::screenshot(const QString& path, const QString& name, const QString& program) const
{
    const QString folder = qEnvironmentVariable("PEKOVA_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    letEventsRun(400);
    ask(program, path.section(u'/', 0, 0), {{"op", "grab"}, {"path", path}, {"file", QDir(folder).filePath(name)}});
}

void Desktop::xdotool(const QStringList& arguments) const
{
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.start("xdotool", arguments);
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
        throw std::runtime_error("xdotool failed: " + arguments.join(u' ').toStdString());
    letInputArrive();
}

void Desktop::clickAt(QPoint point, int times) const
{
    xdotool({"mousemove", QString::number(point.x()), QString::number(point.y()), "click", "--repeat",
             QString::number(times), "1"});
}

void Desktop::click(const QString& path, const QString& program) const
{
    const QRect rect = rectOf(path, program);
    if (rect.isEmpty())
        throw std::runtime_error("This widget is not shown: " + path.toStdString());
    clickAt(rect.center());
}

void Desktop::tick(const QString& path, const QString& program) const
{
    // A tick box answers only on its box and caption, which lie on the right.
    const QRect rect = rectOf(path, program);
    clickAt({rect.right() - 8, rect.center().y()});
}

void Desktop::choose(const QString& path, const QString& item, const QString& program) const
{
    const auto listIsOpen = [&] {
        const QJsonObject shown = ask(program, path.section(u'/', 0, 0), {{"op", "windows"}});
        return std::ranges::any_of(shown["windows"].toArray(), [](const QJsonValue& window) {
            return window["class"].toString() == u"QComboBoxPrivateContainer";
        });
    };
    // The click gives the box the keyboard; with its list closed again, typing picks the entry that begins so.
    click(path, program);
    if (!waitUntil(listIsOpen, 5000))
        throw std::runtime_error("The list did not open: " + path.toStdString());
    press("Escape");
    if (!waitUntil([&] { return !listIsOpen(); }, 5000))
        throw std::runtime_error("The list did not close: " + path.toStdString());
    xdotool({"type", "--delay", "30", "--", item});
    if (!waitUntil([&] { return textOf(path, program) == item; }, 5000))
        throw std::runtime_error("The box did not take " + item.toStdString() + ": " + path.toStdString());
}

void Desktop::clickCell(const QString& grid, int row, int column, const QString& program) const
{
    const QJsonObject answer =
        ask(program, grid.section(u'/', 0, 0), {{"op", "grid"}, {"path", grid}, {"row", row}, {"column", column}});
    const QRect rect = toRect(answer["rect"]);
    if (rect.isEmpty())
        throw std::runtime_error(u"The cell %1, %2 is not shown"_s.arg(row).arg(column).toStdString());
    clickAt(rect.center());
}

void Desktop::clickInPage(const QString& page, const QString& selector, const QString& program) const
{
    const auto script = uR"((() => {
        const element = [...document.querySelectorAll(%1)].find(e => e.getClientRects().length);
        if (!element)
            return null;
        element.scrollIntoViewIfNeeded();
        window.drawn = false;
        requestAnimationFrame(() => requestAnimationFrame(() => window.drawn = true));
        const box = element.getBoundingClientRect();
        return [(Math.max(box.left, 0) + Math.min(box.right, innerWidth)) / 2, box.y + box.height / 2];
    })())"_s.arg(quoted(selector));
    QJsonArray point;
    if (!waitUntil([&] { return (point = evaluate(page, script, program).toArray()).size() == 2; }, patience))
        throw std::runtime_error("The page shows no " + selector.toStdString());
    // The engine aims a click by what it drew last.
    if (!waitUntil([&] { return evaluate(page, "window.drawn", program).toBool(); }, patience))
        throw std::runtime_error("The page was never drawn");
    const QRect view = toRect(ask(program, page.section(u'/', 0, 0), {{"op", "widget"}, {"path", page}})["rect"]);
    clickAt(view.topLeft() + QPoint(qRound(point[0].toDouble()), qRound(point[1].toDouble())));
}

void Desktop::clickInPageByScript(const QString& page, const QString& selector, const QString& program) const
{
    const auto script = uR"((() => {
        const element = [...document.querySelectorAll(%1)].find(e => e.getClientRects().length);
        element?.click();
        return !!element;
    })())"_s.arg(quoted(selector));
    if (!waitUntil([&] { return evaluate(page, script, program).toBool(); }, patience))
        throw std::runtime_error("The page shows no " + selector.toStdString());
}

QImage Desktop::pictureOfScreen() const
{
    if (screen_ != Screen::Wayland)
        throw std::runtime_error("Only the Wayland compositor is photographed whole");
    // The compositor draws on its next frame; the tool saves its picture in the folder it runs in.
    letEventsRun(400);
    const QString folder = inHome(".screen");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.setWorkingDirectory(folder);
    tool.start("weston-screenshooter");
    if (!tool.waitForFinished(patience) || tool.exitCode() != 0)
        throw std::runtime_error("The compositor's screen could not be photographed");
    const QStringList pictures = QDir(folder).entryList({"*.png"});
    return pictures.isEmpty() ? QImage() : QImage(QDir(folder).filePath(pictures.first()));
}

QString Desktop::focusedText() const
{
    for (const QString& name : QDir(channels_).entryList(QDir::System))
        if (const auto shown = tryAsk(QDir(channels_).filePath(name), {{"op", "windows"}}))
            if (!(*shown)["focus"].toString().isEmpty())
                return (*shown)["focusText"].toString();
    return {};
}

void Desktop::type(const QString& text) const
{
    // Now and then a letter of the second keyboard group is lost, so a Hebrew text is read back from the field.
    const bool hebrew = std::ranges::any_of(text, [](QChar each) { return each.unicode() > 0x7f; });
    for (int attempt = 0; attempt < 3; ++attempt) {
        xdotool({"type", "--delay", "30", "--", text});
        if (!hebrew || focusedText().contains(text))
            return;
        xdotool({"key", "ctrl+a", "BackSpace"});
    }
    throw std::runtime_error("This text could not be typed: " + text.toStdString());
}

void Desktop::press(const QString& keys) const
{
    xdotool(QStringList{"key", "--delay", "20"} + keys.split(u' '));
}

} // namespace pekova::test
