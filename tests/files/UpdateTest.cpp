#include "files/OpeningFixture.h"

#include "files/UpdateServer.h"
#include "files/ui/SoftwareUpdateDialog.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "support/TestServer.h"

#include <sodium.h>

namespace pekova::test {
namespace {

using testing::ElementsAre;

const QString installerPath = "/2011/update/update2.41.100.exe";

class UpdateTest : public OpeningTest {
protected:
    UpdateTest()
    {
        QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, 0);
        crypto_sign_keypair(reinterpret_cast<uchar*>(publicKey.data()), secretKey);
        settings.setValues(
            "server", {{"address", server.address()}, {"site", server.address()}, {"publicKey", publicKey.toHex()}});
    }

    QByteArray signatureOf(const QByteArray& content) const
    {
        QByteArray signature(crypto_sign_BYTES, 0);
        crypto_sign_detached(reinterpret_cast<uchar*>(signature.data()), nullptr,
                             reinterpret_cast<const uchar*>(content.constData()), content.size(), secretKey);
        return signature;
    }

    void announce(const QByteArray& version)
    {
        server.serve("/customers/getVersionsXml.asp",
                     "<v><number>" + version +
                         "</number><desc1>דוחות מהירים יותר</desc1><desc2>יבוא משופר</desc2></v>");
    }

    TestServer server;
    uchar secretKey[crypto_sign_SECRETKEYBYTES];
    const QByteArray installer = readFile(standIn("setup"));
};

TEST_F(UpdateTest, TheLastTwoNewsAreShownAndOnlyWebLinksSurvive)
{
    server.serve("/customers/getNewsXml.asp",
                 "<news><linenews><newstext>ראשונה</newstext></linenews>"
                 "<linenews><newstext>שנייה &lt;b></newstext><newslink>javascript:event_handler('exit')</newslink>"
                 "<picturefile>../../../../../../../../../etc/passwd</picturefile></linenews>"
                 "<linenews><newstext>שלישית</newstext><usenewsaslink>לא</usenewsaslink>"
                 "<newslink>https://example.com/</newslink><newslinktext>עוד</newslinktext></linenews></news>");
    launch();
    ASSERT_TRUE(waitUntil([&] { return !pageText(page(), "#infodiv1-2-2-lefttext").isEmpty(); }));
    EXPECT_THAT(pageTexts(page(), "#infodiv1 .title"), ElementsAre("שנייה <b>", "שלישית"));
    EXPECT_THAT(pageTexts(page(), "#infodiv1 a, #infodiv1 img"), ElementsAre("עוד"));
    // Neither names a picture that is there: their places stay empty.
    EXPECT_THAT(pageTexts(page(), "#infodiv1 .picture, #infodiv1 .glyph"), ElementsAre());
    screenshot(*window, "opening-news");
}

TEST_F(UpdateTest, ASingleItemOfNewsTakesTheSecondRowAndLeavesTheFirstEmpty)
{
    server.serve("/customers/getNewsXml.asp", "<news><linenews><newstext>יחידה</newstext></linenews></news>");
    launch();
    ASSERT_TRUE(waitUntil([&] { return !pageText(page(), "#infodiv1-2-2-lefttext").isEmpty(); }));
    EXPECT_THAT(pageTexts(page(), "#infodiv1 .title"), ElementsAre("", "יחידה"));
    EXPECT_EQ(pageText(page(), "#infodiv1-2-1"), "");
}

TEST_F(UpdateTest, OnlyAWholeSignedInstallerIsStartedAndTheBackupComesFirst)
{
    announce("2.41.100");
    expectDialog("frmSoftwareUpdate", [&](QWidget& dialog) {
        EXPECT_TRUE(textOf(dialog, "bigtitleid").endsWith(", גרסת עדכון : 2.41.100"));
        // Every note has its line, the one the server left empty as well.
        EXPECT_EQ(textOf(dialog, "desc1") + '|' + textOf(dialog, "desc2") + '|' + textOf(dialog, "desc3"),
                  "• דוחות מהירים יותר.|• יבוא משופר.|• .");
        screenshot(dialog, "update");
        const auto install = [&](Answer backUp, const QString& outcome) {
            prompts.expect("האם ברצונך לבצע גיבוי?", backUp);
            prompts.expect(outcome);
            click(dialog, "cmdInstall");
            EXPECT_TRUE(waitUntil([&] { return child(dialog, "cmdInstall").isEnabled(); }));
        };
        // A download cut short keeps the installer that an earlier one left.
        const QString kept = folders::userData() + '/' + UpdateServer(services).installerFileName();
        replaceFile(kept, "older");
        server.serveCutShort(installerPath, installer);
        install(Answer::Yes, "ההורדה לא הושלמה");
        EXPECT_EQ(readFile(kept), "older");
        EXPECT_TRUE(QFile::exists(inHome("Documents/Pekova Backup/15-01-2026 PEKOVA_BKP_2.41.17.zip")));
        server.serve(installerPath, installer + "\n");
        install(Answer::No, "החתימה");
        server.serve(installerPath + ".sig", signatureOf(installer));
        install(Answer::No, "החתימה");
        EXPECT_THAT(started(0), ElementsAre());
        server.serve(installerPath, installer);
        install(Answer::No, "ההורדה הסתיימה");
    });
    launch();
    EXPECT_THAT(started(1), ElementsAre("setup "));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(UpdateTest, AClosedOfferIsMadeAgainAtTheNextStartButNotOneTurnedDownForGood)
{
    announce("2.41.100");
    expectDialog("frmSoftwareUpdate", [](QWidget& dialog) {
        EXPECT_FALSE(child(dialog, "chkDontShow").isVisible());
        click(dialog, "cmdCancel");
    });
    launch();
    waitUntilUsable();
    EXPECT_EQ(settings.value("SoftwareUpdate", "ShowForm"), "True");
    EXPECT_EQ(settings.value("SoftwareUpdate", "ShowFormVer"), "2.41.100");

    // Closed by its frame, the offer is left unanswered.
    settings.setValue("SoftwareUpdate", "ShowFormVer", "2.41.99");
    expectDialog("frmSoftwareUpdate", [](QWidget& dialog) { dialog.close(); });
    launch();
    waitUntilUsable();
    EXPECT_EQ(settings.value("SoftwareUpdate", "ShowFormVer"), "2.41.99");

    settings.setValues("SoftwareUpdate", {{"ShowForm", "False"}, {"ShowFormVer", "2.41.100"}});
    launch();
    waitUntilUsable();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(UpdateTest, ABackupWithoutItsFolderIsAWarningAndNothingIsDownloaded)
{
    announce("2.41.100");
    server.serve(installerPath, installer);
    server.serve(installerPath + ".sig", signatureOf(installer));
    expectDialog("frmSoftwareUpdate", [&](QWidget& dialog) {
        const QString backups = inHome("Documents/Pekova Backup");
        QDir(backups).removeRecursively();
        prompts.expect("האם ברצונך לבצע גיבוי?", Answer::Yes);
        prompts.expect("תיקיית הארכיון אינה קיימת , נא להגדיר תיקייה חדשה במסך הגדרות");
        click(dialog, "cmdInstall");
        EXPECT_EQ(prompts.lastIcon(), Message::Icon::Warning);
        EXPECT_TRUE(child(dialog, "cmdInstall").isEnabled());
        QDir().mkpath(backups);
        click(dialog, "cmdCancel");
    });
    launch();
    waitUntilUsable();
    EXPECT_THAT(started(0), ElementsAre());
}

TEST_F(UpdateTest, AManualCheckTellsNoAnswerFromNoUpdateAndOffersWhatWasTurnedDown)
{
    announce("2.41.100");
    settings.setValues("SoftwareUpdate", {{"ShowForm", "False"}, {"ShowFormVer", "2.41.100"}});
    launch();
    waitUntilUsable();
    expectDialog("frmSoftwareUpdate", [](QWidget& dialog) { click(dialog, "cmdCancel"); });
    command("checkupdates");
    waitUntilUsable();

    // An answer without a version leaves the one named before, and the page usable meanwhile.
    server.serve("/customers/getVersionsXml.asp", "versions db empty");
    expectDialog("frmSoftwareUpdate", [](QWidget& dialog) { click(dialog, "cmdCancel"); });
    command("checkupdates");
    EXPECT_TRUE(page().isEnabled());
    waitUntilUsable();

    announce("2.41.9");
    prompts.expect("אין עדכון חדש לתוכנת פקובה מזומנים");
    command("checkupdates");
    waitUntilUsable();

    // The version becomes part of the installer's address: anything but dotted numbers is no answer.
    for (const QByteArray version : {"9.9/../../../evil", "9.9?x=1", "9.9&lt;b&gt;", "9..9", "-9.9", ""}) {
        announce(version);
        prompts.expect("לא ניתן להתחבר לשרת");
        command("checkupdates");
        waitUntilUsable();
    }

    settings.setValue("server", "address", server.address() + "/nowhere");
    prompts.expect("לא ניתן להתחבר לשרת");
    command("checkupdates");
    waitUntilUsable();
}

TEST_F(UpdateTest, TheNewsQueryIsMixedWithTheDaysKeyAndDate)
{
    // On 15/01/2026 the key and the date are read from their 17th character, going round: "bca" and "202".
    settings.setValue("server", "dayKey15", "abc");
    EXPECT_EQ(UpdateServer(services).newsUrl().query(), "get=@S@49@S@63@S@63");
}

} // namespace
} // namespace pekova::test
