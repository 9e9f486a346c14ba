#include "platform/ChildProgram.h"
#include "platform/TextFile.h"
#include "support/Windows.h"
#include "widgets/Choosers.h"
#include "widgets/PasswordDialogs.h"
#include "widgets/WindowPrompts.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <gtest/gtest-spi.h>

namespace pekova::test {
namespace {

TEST(WindowPrompts, EnterTakesThePreferredAnswerAndTheCloseBoxTheSafeOne)
{
    WindowPrompts prompts;
    expectDialog("frmMessage", [](QWidget& box) {
        EXPECT_EQ(box.windowTitle(), "פקובה מזומנים - הודעת מערכת");
        screenshot(box, "message");
        press(box, Qt::Key_Return);
    });
    EXPECT_FALSE(prompts.askYesNo("השורה תימחק מהקובץ <b>לצמיתות</b>.\r\nהאם להמשיך?", Answer::No));

    expectDialog("frmMessage", [](QWidget& box) { box.close(); });
    EXPECT_FALSE(prompts.askYesNo("האם להמשיך?"));
    expectDialog("frmMessage", [](QWidget& box) { clickCaption(box, "כן"); });
    EXPECT_TRUE(prompts.askYesNo("האם להמשיך?"));
}

TEST(WindowPrompts, APathThatTheSharedLayersNameKeepsItsSlashesInPlaceHoweverItIsLaidOut)
{
    WindowPrompts prompts;
    const QString missing = inHome("in/statement.xls");
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"reader", [&] { readFile(missing); }},
        {"writer", [&] { replaceFile(inHome("in/statement.xls/new"), "x"); }},
        {"starter", [&] { ChildProgram{missing}.runAndWait(); }},
    };
    for (const auto& [layer, failing] : cases) {
        SCOPED_TRACE(layer);
        expectDialog("frmMessage", [&](QWidget& box) {
            screenshot(box, u"message-path-"_s + layer);
            const auto& label = child<QLabel>(box, "Label");
            const QString text = label.text();
            ASSERT_TRUE(text.contains(missing)) << text.toStdString();
            EXPECT_LT(drawnX(label, text.indexOf('/')), drawnX(label, text.indexOf("statement")));
            box.close();
        });
        EXPECT_FALSE(guarded(prompts, failing));
    }
}

TEST(WindowPrompts, AQuestionReadsWithItsMarkAfterTheLastWord)
{
    WindowPrompts prompts;
    const std::pair<QString, QString> cases[] = {
        {" ? האם לשמור שינויים", "האם לשמור שינויים?"},
        {"?האם ברצונך לצאת", "האם ברצונך לצאת?"},
        {"השורה שייכת לתקציב.\r\n? האם ברצונך לשנות את השורה בכל זאת",
         "השורה שייכת לתקציב.\nהאם ברצונך לשנות את השורה בכל זאת?"},
        {"האם להמשיך?", "האם להמשיך?"},
        {"? ?", "? ?"},
    };
    for (const auto& [text, shown] : cases) {
        expectDialog("frmMessage", [&](QWidget& box) {
            EXPECT_EQ(textOf(box, "Label"), shown);
            box.close();
        });
        prompts.askYesNo(text);
    }
}

TEST(WindowPrompts, AQuestionCountsDownToItsFirstButton)
{
    WindowPrompts prompts;
    Choice choice{.text = "הקובץ פתוח במחשב אחר", .buttons = {"לא", "כן"}, .specialButton = "שחרר קובץ"};
    expectDialog("frmUniversalDialog", [](QWidget& question) {
        screenshot(question, "question");
        click(question, "cmdSpecial");
    });
    EXPECT_EQ(prompts.choose(choice), 2);
    expectDialog("frmUniversalDialog", [](QWidget& question) { question.close(); });
    EXPECT_EQ(prompts.choose(choice), std::nullopt);

    choice.countdownSeconds = 1;
    expectDialog("frmUniversalDialog", [](QWidget& question) {
        EXPECT_TRUE(waitUntil([&] { return textOf(question, "uctl1") == "לא - 0"; }));
    });
    EXPECT_EQ(prompts.choose(choice), 0);
}

TEST(WindowPrompts, AnUnexpectedDialogFailsATestInsteadOfHangingIt)
{
    EXPECT_NONFATAL_FAILURE(WindowPrompts().inform("שלום"), "Unexpected dialog");
}

TEST(Choosers, GiveThePathOrNothing)
{
    expectFileChoice(inHome("חדש"));
    EXPECT_EQ(chooseFileToSave(nullptr, {.defaultSuffix = "qdlx"}), inHome("חדש.qdlx"));
    expectFileChoice(QDir::homePath());
    EXPECT_EQ(chooseFolder(nullptr, "/"), QDir::homePath());
    expectDialog("dlgFile", [](QWidget& dialog) {
        screenshot(dialog, "file-chooser");
        dialog.close();
    });
    EXPECT_EQ(chooseFileToOpen(nullptr, {.start = "/usr"}), std::nullopt);
}

TEST(Choosers, TheFileListReadsFromRightToLeft)
{
    QFile ledger(inHome("חשבון.qdlx"));
    ASSERT_TRUE(ledger.open(QIODevice::WriteOnly));
    ledger.write("1234");
    ledger.close();
    const QDateTime modified = QFileInfo(ledger).lastModified();
    expectDialog("dlgFile", [&](QWidget& dialog) {
        EXPECT_TRUE(waitUntil([&] {
            return dialog.findChild<QAbstractItemView*>("treeView")
                       ->model()
                       ->rowCount(dialog.findChild<QAbstractItemView*>("treeView")->rootIndex()) == 1;
        }));
        const auto& files = child<QAbstractItemView>(dialog, "treeView");
        const auto cell = [&](int column) {
            return files.model()->index(0, column, files.rootIndex()).data().toString();
        };
        EXPECT_EQ(cell(0), "חשבון.qdlx");
        EXPECT_EQ(cell(1), u"\u200e4 bytes"_s);
        EXPECT_EQ(cell(3), modified.toString("dd/MM/yyyy"));
        QStringList types;
        for (const auto* box : dialog.findChildren<QComboBox*>())
            types << box->currentText();
        EXPECT_THAT(types, testing::Contains("פקובה"));
        screenshot(dialog, "file-list");
        dialog.close();
    });
    chooseFileToOpen(nullptr, {.start = QDir::homePath()});
}

using PasswordDialogTest = ServicesTest;

TEST_F(PasswordDialogTest, ANewPasswordNeedsTheCurrentOneAndItsOwnRepetition)
{
    expectDialog("frmPassword", [&](QWidget& dialog) {
        prompts.expect("יש סיסמא במערכת");
        type(dialog, "\n");
        prompts.expect("הסיסמא הנוכחית אינה נכונה");
        type(dialog, "OLD\n");
        prompts.expect("הסיסמא החדשה אינה תואמת לחזרה עליה");
        type(dialog, "old\tnew\tnew'\n");
        screenshot(dialog, "password");
        type(dialog, "new'\n");
    });
    EXPECT_EQ(askNewPassword(nullptr, prompts, [](const QString& typed) { return typed == "old"; }), "new'");
}

} // namespace
} // namespace pekova::test
