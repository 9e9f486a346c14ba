#include "support/Windows.h"
#include "widgets/Application.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

/// Gives every test an empty home folder, so that tests share nothing and never touch the user's own files.
class PrivateHome : public testing::EmptyTestEventListener {
public:
    PrivateHome()
    {
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            qunsetenv(variable);
        qputenv("HOME", makeFolder("home"));
        qputenv("XDG_CACHE_HOME", makeFolder("cache"));
        qputenv("XDG_RUNTIME_DIR", makeFolder("run"));
        qputenv("TMPDIR", makeFolder("tmp"));
    }

    void OnTestStart(const testing::TestInfo&) override
    {
        QDir(root_.filePath("home")).removeRecursively();
        makeFolder("home");
    }

private:
    QByteArray makeFolder(const QString& name)
    {
        QDir(root_.path()).mkdir(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return root_.filePath(name).toUtf8();
    }

    QTemporaryDir root_{QDir::temp().filePath("pk-XXXXXX")};
};

/// The off-screen platform, with its usual screen of 800 by 800 and, apart from it, one of 1024 by 768 and one of 1366
/// by 768 for what must fit a common screen. The platform orders its screens by name, and the first is the primary.
QByteArray offscreenPlatform()
{
    QFile config(QDir::temp().filePath("screens.json"));
    if (!config.open(QIODevice::WriteOnly))
        return "offscreen";
    QJsonArray screens;
    for (const auto& [name, top, width, height] :
         {std::tuple{"1 usual", 0, 800, 800}, {"2 common", 10000, 1024, 768}, {"3 wide", 20000, 1366, 768}})
        screens.append(QJsonObject{{"name", name},
                                   {"x", 0},
                                   {"y", top},
                                   {"width", width},
                                   {"height", height},
                                   {"logicalDpi", 96},
                                   {"logicalBaseDpi", 96},
                                   {"dpr", 1}});
    config.write(QJsonDocument(QJsonObject{{"screens", screens}}).toJson());
    return "offscreen:configfile=" + config.fileName().toUtf8();
}

/// Leaves out what the off-screen platform says about every window.
void printMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (!message.startsWith("This plugin does not support"))
        std::cerr << message.toStdString() << std::endl;
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    qputenv("LC_ALL", "C.UTF-8");
    qInstallMessageHandler(printMessage);

    PrivateHome home;
    const QByteArray platform = qgetenv("PEKOVA_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? offscreenPlatform() : platform);
    auto& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(&home);
    const pekova::Application application(argc, argv);
    const auto dialogs = pekova::test::makeDialogWatcher();
    listeners.Append(dialogs.get());
    const int result = RUN_ALL_TESTS();
    listeners.Release(dialogs.get());
    listeners.Release(&home);
    return result;
}
