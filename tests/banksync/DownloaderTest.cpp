#include "banksync/Downloader.h"
#include "banksync/ComponentUpdate.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "support/TestServer.h"
#include "support/TestServices.h"
#include "support/Windows.h"

#include <QFile>

#include <sodium.h>

namespace pekova::test {

namespace {

using DownloaderTest = ServicesTest;

TEST_F(DownloaderTest, TheCommandTakesTheFormOfItsBankAndNoValuePassesForAField)
{
    const auto command = [](const DownloadRequest& request) {
        return downloaderArguments(request, "0000ABCD", "/w").join(u'|');
    };
    EXPECT_EQ(
        command({{1, "1 2; x"}}),
        "cv=2_-_bank=1_-_company=(none)_-_currency=0_-_currencyaccount=(none)_-_window=0000ABCD_-_days=90_-_account=1 2; x|@/w");
    EXPECT_EQ(command({{15, "12"}, {}, Currency::Euro}), "+152_|0000ABCD|90|12|@/w");
    EXPECT_TRUE(command({{15, "12"}, {.useFireFox = true}}).startsWith("cv=2"));
    EXPECT_THROW(command({{1, "12_-_days=1"}}), Failure);
}

TEST_F(DownloaderTest, AProgramThatEndsOrLingersWithoutAnAnswerHasFailed)
{
    const QString program = folders::work() + "/stand-in";
    settings.setValue("programs", "Downloader", program);
    const std::map<QByteArray, std::chrono::milliseconds> cases{{"exit 0", Downloader::usualTimeLimit},
                                                                {"exec sleep 60", std::chrono::milliseconds(50)}};
    for (const auto& [script, limit] : cases) {
        replaceFile(program, "#!/bin/sh\n" + script);
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Downloader downloader(services, {{1}}, limit);
        bool hasFailed = false;
        QObject::connect(&downloader, &Downloader::failed, [&] { hasFailed = true; });
        downloader.start();
        EXPECT_TRUE(waitUntil([&] { return hasFailed; })) << script.data();
    }
}

TEST_F(DownloaderTest, ARunningDownloaderIsAskedToCloseWhenItIsNoLongerWanted)
{
    const QString program = folders::work() + "/stand-in";
    const QString closed = folders::work() + "/closed";
    settings.setValue("programs", "Downloader", program);
    replaceFile(program, "#!/bin/sh\ntrap 'echo yes > \"" + closed.toUtf8() +
                             "\"; exit 0' TERM\ntouch \"$0.started\"\nwhile :; do sleep 0.05; done\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    {
        Downloader downloader(services, {{1}}, Downloader::usualTimeLimit);
        downloader.start();
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(program + ".started"); }));
    }
    EXPECT_EQ(readFile(closed), "yes\n");

    // One that has not answered in time is asked to close as soon as the time is up.
    QFile::remove(closed);
    Downloader late(services, {{1}}, std::chrono::milliseconds(200));
    bool hasFailed = false;
    QObject::connect(&late, &Downloader::failed, [&] { hasFailed = true; });
    late.start();
    ASSERT_TRUE(waitUntil([&] { return hasFailed; }));
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(closed); }));
}

TEST_F(DownloaderTest, OnlyANewerSignedComponentReplacesTheInstalledOne)
{
    TestServer server;
    uchar secretKey[crypto_sign_SECRETKEYBYTES];
    QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, 0);
    crypto_sign_keypair(reinterpret_cast<uchar*>(publicKey.data()), secretKey);
    settings.setValues("server", {{"address", server.address()}, {"publicKey", publicKey.toHex()}});

    const auto installedAfter = [&](const QByteArray& version, const QByteArray& content,
                                    const QByteArray& signedContent, int listBytes = 2048) {
        QByteArray signature(crypto_sign_BYTES, 0);
        crypto_sign_detached(reinterpret_cast<uchar*>(signature.data()), nullptr,
                             reinterpret_cast<const uchar*>(signedContent.data()), signedContent.size(), secretKey);
        server.serve("/update/versionsnet.txt",
                     QByteArray("[cnet]\nsize=3\nversion=" + version + "\n").leftJustified(listBytes));
        server.serve("/update/cnet.bin", content);
        server.serve("/update/cnet.bin.sig", signature);
        QObject owner;
        std::optional<QString> program;
        updateComponent(&owner, services, "cnet", [&](const QString& path) { program = path; });
        EXPECT_TRUE(waitUntil([&] { return program.has_value(); }));
        return program->isEmpty() ? QString() : QString(readFile(*program));
    };
    prompts.expect("קובץ חסר");
    EXPECT_EQ(installedAfter("1.0", "one", "one", 2047), "");
    prompts.expect("קובץ חסר בתוכנה");
    EXPECT_EQ(installedAfter("1", "one", "one"), "");
    EXPECT_EQ(installedAfter("1.0", "one", "one"), "one");
    EXPECT_EQ(installedAfter("1.0", "two", "two"), "one");
    EXPECT_EQ(installedAfter("2.0", "long", "long"), "one");
    prompts.expect("אינו חתום");
    EXPECT_EQ(installedAfter("2.0", "bad", "two"), "one");
    EXPECT_EQ(installedAfter("2.0", "two", "two"), "two");
}

} // namespace

} // namespace pekova::test
