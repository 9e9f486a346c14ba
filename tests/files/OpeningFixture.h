#pragma once

#include "files/GeneralSettings.h"
#include "files/ui/OpeningWindow.h"
#include "platform/TextFile.h"
#include "support/Pages.h"

namespace pekova::test {

/// An opening window whose child programs are stand-ins that note their command lines.
class OpeningTest : public ServicesTest {
protected:
    /// The script's name and arguments go into the list that started() gives; then it runs `rest`.
    static QString standIn(const QString& name, const QByteArray& rest = {})
    {
        replaceFile(inHome(name), "#!/bin/sh\necho \"" + name.toUtf8() + " $*\" >> \"$HOME/started\"\n" + rest);
        QFile::setPermissions(inHome(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return inHome(name);
    }

    /// Waits for that many starts.
    static QStringList started(int count)
    {
        const auto lines = [] {
            const QByteArray text = QFile::exists(inHome("started")) ? readFile(inHome("started")) : QByteArray();
            return QString::fromUtf8(text).split(u'\n', Qt::SkipEmptyParts);
        };
        EXPECT_TRUE(waitUntil([&] { return lines().size() >= count; }));
        return lines();
    }

    void launch()
    {
        window.reset();
        ASSERT_TRUE(isTemplateUsable(prompts, clock.today()));
        prepareSettings(settings);
        createFirstFolders(settings);
        window.emplace(services, program);
        showWindow(*window);
    }

    void waitUntilUsable()
    {
        ASSERT_TRUE(waitUntil([&] { return page().isEnabled(); }));
    }

    void command(const QString& id)
    {
        waitUntilUsable();
        clickCommand(page(), id);
    }

    PageView& page() { return child<PageView>(*window, "wbFileManager"); }

    QString program = standIn("Pekova");
    std::optional<OpeningWindow> window;
};

} // namespace pekova::test
