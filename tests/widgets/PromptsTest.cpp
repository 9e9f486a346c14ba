#include "platform/ChildProgram.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "support/Windows.h"
#include "widgets/Choosers.h"
#include "widgets/Dialog.h"
#include "widgets/PasswordDialogs.h"
#include "widgets/Theme.h"
#include "widgets/WindowPrompts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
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

TEST(WindowPrompts, APlainMessageHasItsTextAloneBesideItsButton)
{
    WindowPrompts prompts;
    for (const auto& [icon, labels] : {std::pair{Message::Icon::Information, 2}, {Message::Icon::None, 1}}) {
        expectDialog("frmMessage", [labels](QWidget& box) {
            EXPECT_EQ(box.findChildren<QLabel*>().size(), labels);
            screenshot(box, u"message-labels-%1"_s.arg(labels));
            press(box, Qt::Key_Return);
        });
        prompts.show({.text = u"Exit"_s, .icon = icon});
    }
}

TEST(WindowPrompts, OnlyABoxThatReadsFromLeftToRightHasItsIconOnTheLeft)
{
    WindowPrompts prompts;
    for (const bool readsLeftToRight : {false, true}) {
        expectDialog("frmMessage", [&](QWidget& box) {
            const QWidget& text = child(box, "Label");
            const auto labels = box.findChildren<QLabel*>();
            const auto* icon = *std::ranges::find_if(labels, [&](const QLabel* label) { return label != &text; });
            EXPECT_EQ(icon->mapTo(&box, QPoint()).x() < text.mapTo(&box, QPoint()).x(), readsLeftToRight);
            if (readsLeftToRight)
                screenshot(box, "message-left-to-right");
            box.close();
        });
        prompts.show({.text = "במחשב זה לא מותקן EXCEL\nהקובץ נשמר",
                      .icon = Message::Icon::Warning,
                      .readsLeftToRight = readsLeftToRight});
    }
}

TEST(WindowPrompts, APromptWhileNoWindowIsActiveOpensOverTheWindowLastWorkedIn)
{
    WindowPrompts prompts;
    QWidget owner;
    owner.setObjectName("frmOwner");
    owner.resize(400, 300);
    showWindow(owner);
    {
        Dialog chooser(&owner, "frmChooser", "בחירה");
        showWindow(chooser);
        chooser.close();
    }
    // As between a dialog that closed and the window that the window manager then activates.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    expectDialog("frmMessage", [&](QWidget& box) {
        EXPECT_EQ(box.parentWidget(), &owner);
        box.close();
    });
    prompts.inform("פעולת ההמרה בוטלה");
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
            ASSERT_TRUE(withoutShownPaths(text).contains(missing)) << text.toStdString();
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

TEST(WindowPrompts, AMessageShowsItsTextWholeWithItsBlanksAndAFinalEmptyLine)
{
    WindowPrompts prompts;
    const auto shown = [&](const QString& text) {
        std::pair<QString, int> seen;
        expectDialog("frmMessage", [&](QWidget& box) {
            seen = {textOf(box, "Label"), box.height()};
            box.close();
        });
        prompts.warn(text);
        return seen;
    };
    EXPECT_EQ(shown("עליך לכותבה כדי לשנות לסיסמא חדשה ").first, "עליך לכותבה כדי לשנות לסיסמא חדשה ");
    const auto [lines, height] = shown("הקובץ פתוח לכתיבה על ידי:\r\nמשתמש office \r\nמאז 10:00");
    const auto [withEmptyLine, taller] = shown("הקובץ פתוח לכתיבה על ידי:\r\nמשתמש office \r\nמאז 10:00\r\n");
    EXPECT_EQ(lines, "הקובץ פתוח לכתיבה על ידי:\nמשתמש office \nמאז 10:00");
    EXPECT_EQ(withEmptyLine, lines + "\n");
    EXPECT_GT(taller, height);
}

TEST(WindowPrompts, AQuestionCountsDownToItsFirstButton)
{
    WindowPrompts prompts;
    Choice choice{.text = "הקובץ פתוח במחשב אחר", .buttons = {"לא", "כן"}, .specialButton = "שחרר קובץ"};
    expectDialog("frmUniversalDialog", [](QWidget& question) {
        screenshot(question, "question");
        // From the right: the answers in their order, and the special button apart at the left.
        const auto x = [&](const char* name) { return child(question, name).mapTo(&question, QPoint()).x(); };
        EXPECT_GT(x("uctl1"), x("uctl2"));
        EXPECT_GT(x("uctl2"), x("cmdSpecial") + child(question, "cmdSpecial").width());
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

TEST(WindowPrompts, AQuestionGrowsToTheSizesThatItsCallerStatesAndShowsTheIconAsked)
{
    WindowPrompts prompts;
    const Choice choice{.text = u"הקובץ שבחרת יכול להיפתח לקריאה בלבד\nכיוון שהוא פתוח כבר במחשב אחר :"_s,
                        .buttons = {u"פתח לקריאה בלבד"_s, u"ביטול"_s},
                        .specialButton = u"שחרר קובץ"_s,
                        .icon = Message::Icon::None,
                        .leastSize = {466, 153},
                        .leastButtonWidths = {166, 100, 73}};
    expectDialog("frmUniversalDialog", [](QWidget& question) {
        screenshot(question, "lock-question");
        EXPECT_GE(question.width(), 466);
        EXPECT_GE(question.height(), 153);
        EXPECT_GE(child(question, "uctl1").width(), 166);
        EXPECT_GE(child(question, "uctl2").width(), 100);
        EXPECT_EQ(question.findChildren<QLabel*>().size(), 1);
        click(question, "uctl2");
    });
    EXPECT_EQ(prompts.choose(choice), 1);
}

TEST(WindowPrompts, WithNobodyThereEveryPromptTakesTheAnswerThatKeepsTheWork)
{
    WindowPrompts prompts;
    const Message keep{.text = u"לשמור?"_s, .buttons = Message::Buttons::YesNoCancel, .unattended = Answer::Yes};
    EXPECT_TRUE(prompts.isAttended());
    // The question that is open when the user goes is answered too.
    expectDialog("frmMessage", [&](QWidget&) { prompts.leaveUnattended(); });
    EXPECT_EQ(prompts.show(keep), Answer::Yes);
    EXPECT_FALSE(prompts.isAttended());
    EXPECT_EQ(prompts.show({.text = u"לצאת?"_s, .buttons = Message::Buttons::OkCancel}), Answer::Cancel);
    EXPECT_FALSE(prompts.askYesNo(u"למחוק?"_s));
    EXPECT_EQ(prompts.choose({.text = u"?"_s, .buttons = {u"פתח לקריאה בלבד"_s, u"ביטול"_s}}), std::nullopt);
    EXPECT_EQ(prompts.askPassword(u"bank"_s, {}), std::nullopt);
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

/// Names that Qt's own dialog reads as lists, patterns, paths or with blanks cut off.
const QStringList awkwardNames{
    u"דוח \"שנתי\" 2026.pdf"_s, u"it's.pdf"_s,      u"a*b.pdf"_s,  u"למה?.pdf"_s, u"back\\slash.pdf"_s,
    u"  רווחים בקצוות  .pdf"_s, u"\"ציטוט\".pdf"_s, u"~home.pdf"_s};

TEST(Choosers, SaveExactlyTheNameThatIsShownAndAskToReplaceThatFileOnly)
{
    // Expects the chooser with the name proposed, and presses Enter, after typing over it when asked.
    const auto expectChooser = [](const QString& proposed, const QString& typed = {}, bool staysOpen = false) {
        expectDialog("dlgFile", [=](QWidget& dialog) {
            EXPECT_EQ(child<QLineEdit>(dialog, "fileNameEdit").text(), proposed);
            if (!typed.isEmpty())
                typeFileName(dialog, typed);
            press(child<QLineEdit>(dialog, "fileNameEdit"), Qt::Key_Return);
            EXPECT_EQ(dialog.isVisible(), staysOpen);
            dialog.close();
        });
    };
    const auto save = [](const QString& name) {
        return chooseFileToSave(nullptr,
                                {.start = inHome(name), .filter = u"PDF (*.pdf)"_s, .defaultSuffix = u"pdf"_s});
    };
    for (const QString& name : awkwardNames) {
        expectChooser(name);
        EXPECT_EQ(save(name), inHome(name));

        // Another file that the name seems to hold is never the one replaced.
        replaceFile(inHome("שנתי.pdf"), "other");
        replaceFile(inHome(name), "earlier");
        expectChooser(name, {}, true);
        expectDialog("frmMessage", [&](QWidget& box) {
            const QString question = withoutShownPaths(child<QLabel>(box, "Label").text());
            EXPECT_TRUE(question.contains(inHome(name))) << question.toStdString();
            if (name == awkwardNames.first())
                screenshot(box, "replace-question");
            clickCaption(box, "לא");
        });
        EXPECT_EQ(save(name), std::nullopt) << "A refused replacement goes back to the chooser";
        expectChooser(name);
        expectDialog("frmMessage", [](QWidget& box) { clickCaption(box, "כן"); });
        EXPECT_EQ(save(name), inHome(name));
        EXPECT_EQ(readFile(inHome("שנתי.pdf")), "other");
        QFile::remove(inHome(name));
    }

    // A typed name without an extension gets it, blanks and all.
    expectChooser(u"x.pdf"_s, u" \"חדש\" "_s);
    EXPECT_EQ(save(u"x.pdf"_s), inHome(u" \"חדש\" .pdf"_s));
}

TEST(Choosers, OpenAndFolderChoicesTakeTheNameAsItStands)
{
    for (const QString& name : awkwardNames) {
        replaceFile(inHome(name), "ledger");
        expectDialog("dlgFile", [&](QWidget& dialog) {
            typeFileName(dialog, name);
            press(child<QLineEdit>(dialog, "fileNameEdit"), Qt::Key_Return);
        });
        EXPECT_EQ(chooseFileToOpen(nullptr, {.start = QDir::homePath(), .filter = {}}), inHome(name));

        const QString folder = QString(name).chopped(4);
        ASSERT_TRUE(QDir::home().mkdir(folder));
        expectDialog("dlgFile", [&](QWidget& dialog) {
            typeFileName(dialog, folder);
            press(child<QLineEdit>(dialog, "fileNameEdit"), Qt::Key_Return);
        });
        EXPECT_EQ(chooseFolder(nullptr, QDir::homePath()), inHome(folder));
    }
}

TEST(Choosers, TheFileListReadsFromRightToLeft)
{
    for (const auto& [name, bytes] : {std::pair{"חשבון.qdlx", 4}, {"גדול.qdlx", 1536}}) {
        QFile ledger(inHome(name));
        ASSERT_TRUE(ledger.open(QIODevice::WriteOnly));
        ledger.write(QByteArray(bytes, 'x'));
    }
    ASSERT_TRUE(QDir::home().mkdir("ארכיון"));
    const QDateTime modified = QFileInfo(inHome("חשבון.qdlx")).lastModified();
    expectDialog("dlgFile", [&](QWidget& dialog) {
        const auto& files = child<QAbstractItemView>(dialog, "treeView");
        ASSERT_TRUE(waitUntil([&] { return files.model()->rowCount(files.rootIndex()) == 3; }));
        std::map<QString, QStringList> rows;
        for (int row = 0; row < 3; ++row) {
            QStringList cells;
            for (int column = 0; column < 4; ++column)
                cells << files.model()->index(row, column, files.rootIndex()).data().toString();
            rows[cells.takeFirst()] = cells;
        }
        // The sizes and the folder in Hebrew; the type of a file is the system's, in Latin words.
        EXPECT_EQ(rows["חשבון.qdlx"].at(0), "4 בייט");
        EXPECT_EQ(rows["גדול.qdlx"].at(0), "1.50 ק״ב");
        EXPECT_EQ(rows["ארכיון"], QStringList({"", "תיקיה", modified.toString("dd/MM/yyyy")}));
        EXPECT_TRUE(rows["חשבון.qdlx"].at(1).startsWith(u'\u200e'));
        EXPECT_EQ(rows["חשבון.qdlx"].at(2), modified.toString("dd/MM/yyyy"));
        QStringList types;
        for (const auto* box : dialog.findChildren<QComboBox*>())
            types << box->currentText();
        // The type is named with its pattern.
        EXPECT_THAT(types, testing::Contains("פקובה (*.qdlx)"));
        screenshot(dialog, "file-list");
        dialog.close();
    });
    chooseFileToOpen(nullptr, {.start = QDir::homePath()});
}

TEST(Choosers, TheFileDialogKeepsItsMarginsAndTheBordersOfItsPanes)
{
    expectDialog("dlgFile", [](QWidget& dialog) {
        const QRect inside = dialog.rect().marginsRemoved(QMargins(1, 1, 1, 1) * theme::margin);
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel", "splitter", "buttonBox"})
            EXPECT_TRUE(inside.contains(child(dialog, name).geometry())) << name;
        // Each pane, with its frame, lies whole inside the splitter.
        const QWidget& panes = child(dialog, "splitter");
        for (const char* name : {"sidebar", "frame"})
            EXPECT_TRUE(panes.rect().contains(child(panes, name).geometry())) << name;
        dialog.close();
    });
    chooseFileToOpen(nullptr, {.start = QDir::homePath()});
}

using PasswordDialogTest = ServicesTest;

TEST_F(PasswordDialogTest, ANewPasswordNeedsTheCurrentOneAndItsOwnRepetition)
{
    expectDialog("frmPassword", [&](QWidget& dialog) {
        // Boxes that read from left to right, with the exclamation and the usual title.
        const auto expectBox = [&] {
            EXPECT_TRUE(prompts.lastReadsLeftToRight());
            EXPECT_EQ(prompts.lastIcon(), Message::Icon::Warning);
            EXPECT_EQ(prompts.lastTitle(), "");
        };
        prompts.expect("יש סיסמא במערכת");
        type(dialog, "\n");
        expectBox();
        prompts.expect("הסיסמא הנוכחית אינה נכונה");
        type(dialog, "OLD\n");
        expectBox();
        prompts.expect("הסיסמא החדשה אינה תואמת לחזרה עליה");
        type(dialog, "old\tnew\tnew'\n");
        expectBox();
        screenshot(dialog, "password");
        type(dialog, "new'\n");
    });
    EXPECT_EQ(askNewPassword(nullptr, prompts, [](const QString& typed) { return typed == "old"; }), "new'");
}

TEST_F(PasswordDialogTest, AFileWithoutAPasswordTakesOnlyAnEmptyCurrentOne)
{
    expectDialog("frmPassword", [&](QWidget& dialog) {
        ASSERT_EQ(focusName(dialog), "txtNewPassword");
        prompts.expect("הסיסמא הנוכחית אינה נכונה");
        fill(dialog, "txtCurrentPassword", "any");
        press(dialog, Qt::Key_Return);
        EXPECT_EQ(focusName(dialog), "txtCurrentPassword");
        type(dialog, "\b\tfirst\tfirst\n");
    });
    EXPECT_EQ(askNewPassword(nullptr, prompts, {}), "first");
}

TEST_F(PasswordDialogTest, AWrongPasswordIsSaidSoAndTheSameBoxStaysOpenWithWhatWasTyped)
{
    expectDialog("frmExistingPassword", [&](QWidget& dialog) {
        prompts.expect("הסיסמה שגויה");
        type(dialog, "12\n");
        EXPECT_EQ(prompts.lastIcon(), Message::Icon::Warning);
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_EQ(textOf(dialog, "txtPassw"), "12");
        EXPECT_EQ(focusName(dialog), "txtPassw");
        type(dialog, "34\n");
    });
    EXPECT_EQ(askExistingPassword(nullptr, prompts, {}, [](const QString& typed) { return typed == "1234"; }), "1234");
}

} // namespace
} // namespace pekova::test
