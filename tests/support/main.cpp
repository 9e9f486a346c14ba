#include "support/Windows.h"
#include "widgets/Application.h"

#include <QDir>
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
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("PEKOVA_TEST_PLATFORM", "offscreen").toUtf8());

    qInstallMessageHandler(printMessage);

    PrivateHome home;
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
