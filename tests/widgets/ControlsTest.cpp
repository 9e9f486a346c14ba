#include "support/QtInput.h"
#include "support/Windows.h"
#include "widgets/AboutDialog.h"
#include "widgets/Buttons.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"
#include "widgets/Icons.h"
#include "widgets/Keys.h"
#include "widgets/ProgressRing.h"
#include "widgets/TaskPane.h"
#include "widgets/TickList.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

#include <cmath>

namespace pekova::test {
namespace {

TEST(TickList, AGroupTicksAllBelowItAndFollowsItsItems)
{
    TickList list("lstTypes");
    list.setItems({{.id = "out",
                    .text = "הוצאות",
                    .children = {{.id = "car",
                                  .text = "רכב",
                                  .children = {{"fuel", "דלק", true}, {"tyres", "צמיגים"}},
                                  .background = theme::expense},
                                 {.id = "none", .text = "ריק", .isGroup = true}},
                    .background = theme::expenseSoft}});
    int changes = 0;
    QObject::connect(&list, &TickList::ticksChanged, [&] { ++changes; });
    showWindow(list);
    EXPECT_TRUE(list.isTicked("out"));
    screenshot(list, "tick-list");
    // A line's colour runs on under its indentation, to the same edge as its group's.
    const QRect car = list.visualRect(list.indexOf("car"));
    const QImage picture = list.viewport()->grab().toImage();
    const int indentation = list.isRightToLeft() ? car.right() + 4 : car.left() - 4;
    EXPECT_EQ(picture.pixelColor(indentation * picture.width() / list.viewport()->width(),
                                 car.center().y() * picture.height() / list.viewport()->height()),
              theme::expense);

    clickTick(list, list.indexOf("fuel"));
    EXPECT_FALSE(list.isTicked("car") || list.isTicked("out"));
    clickIndex(list, list.indexOf("out"));
    EXPECT_EQ(list.tickedIds(), QSet<QString>({"fuel", "tyres"}));
    press(list, Qt::Key_Down);
    press(list, Qt::Key_Space);
    EXPECT_TRUE(list.tickedIds().isEmpty());
    EXPECT_EQ(changes, 3);
}

TEST(TaskPane, ACheckButtonShowsItsDownCaptionUntilItIsDisabled)
{
    TaskPane pane("frameTaskpane");
    pane.addHeading("תצוגה");
    TaskpaneButton* graphs = pane.addButton("chkShowGraphs", "הצג גרפים", "bar_chart");
    pane.addButton("cmdPrint", "הדפסה", "print");
    graphs->setDownCaption("הסתר גרפים");
    showWindow(pane);

    click(*graphs);
    pane.setEnabled(false);
    pane.setEnabled(true);
    EXPECT_EQ(graphs->text(), "הסתר גרפים");
    screenshot(pane, "task-pane");
    graphs->setEnabled(false);
    EXPECT_EQ(graphs->text(), "הצג גרפים");
}

TEST(TaskPane, AValueSetFromTheWindowPutsAPushButtonDownWithItsCaptionUnlessItIsDisabled)
{
    TaskpaneButton print("cmdPrint", "הדפסה", "print");
    print.setValue(true);
    EXPECT_TRUE(print.isChecked());
    EXPECT_EQ(print.text(), "הדפסה");
    print.setValue(false);
    EXPECT_FALSE(print.isChecked());
    EXPECT_FALSE(print.isCheckable());

    print.setEnabled(false);
    print.setValue(true);
    EXPECT_FALSE(print.isChecked());

    TaskpaneButton graphs("chkShowGraphs", "הצג גרפים", "bar_chart");
    graphs.setDownCaption("הסתר גרפים");
    graphs.setValue(true);
    EXPECT_EQ(graphs.text(), "הסתר גרפים");
    graphs.setValue(false);
    EXPECT_TRUE(graphs.isCheckable());
}

TEST(TaskPane, APushButtonDraggedOutsideStaysPressedUntilLetGoAndThenDoesNotClick)
{
    QWidget window;
    window.resize(300, 200);
    auto* print = new TaskpaneButton("cmdPrint", "הדפסה", "print", TaskpaneButton::Variant::Blue, &window);
    print->setGeometry(10, 10, 134, 26);
    showWindow(window);
    QSignalSpy clicks(print, &QAbstractButton::clicked);
    QTest::mousePress(print, Qt::LeftButton, {}, QPoint(20, 13));
    QMouseEvent away(QEvent::MouseMove, QPointF(200, 150), print->mapToGlobal(QPointF(200, 150)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(print, &away);
    EXPECT_TRUE(print->isDown());
    QTest::mouseRelease(print, Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_FALSE(print->isDown());
    EXPECT_EQ(clicks.size(), 0);
}

TEST(TaskPane, ACheckButtonGoesDownOnThePressAndClicksOnTheRelease)
{
    TaskPane pane("frameTaskpane");
    TaskpaneButton* graphs = pane.addButton("chkShowGraphs", "הצג גרפים", "bar_chart");
    graphs->setDownCaption("הסתר גרפים");
    TaskpaneButton* first = pane.addButton("chkdate", "ת.ערך", {});
    TaskpaneButton* second = pane.addButton("chkCreated", "ת.מקורי", {});
    for (TaskpaneButton* choice : {first, second}) {
        choice->setCheckable(true);
        choice->setAutoExclusive(true);
    }
    first->setChecked(true);
    showWindow(pane);
    // What the window hears.
    QStringList heard;
    QObject::connect(graphs, &QPushButton::toggled, [&](bool isDown) { heard << (isDown ? "down" : "up"); });
    QObject::connect(graphs, &QPushButton::clicked, [&] { heard << "click"; });
    const QPoint middle = graphs->rect().center();

    QTest::mousePress(graphs, Qt::LeftButton, {}, middle);
    EXPECT_TRUE(graphs->isChecked());
    EXPECT_EQ(graphs->text(), "הסתר גרפים");
    EXPECT_TRUE(heard.isEmpty());
    QTest::mouseRelease(graphs, Qt::LeftButton, {}, middle);
    EXPECT_TRUE(graphs->isChecked());
    EXPECT_EQ(heard, QStringList({"down", "click"}));

    // Let go beside it, the press is undone and the window hears nothing.
    QTest::mousePress(graphs, Qt::LeftButton, {}, middle);
    EXPECT_FALSE(graphs->isChecked());
    EXPECT_EQ(graphs->text(), "הצג גרפים");
    QTest::mouseRelease(graphs, Qt::LeftButton, {}, {-20, -20});
    EXPECT_TRUE(graphs->isChecked());
    EXPECT_EQ(graphs->text(), "הסתר גרפים");
    EXPECT_EQ(heard, QStringList({"down", "click"}));
    // Pressed again, it goes up.
    QTest::mouseClick(graphs, Qt::LeftButton, {}, middle);
    EXPECT_EQ(heard, QStringList({"down", "click", "up", "click"}));

    // Of a choice, the one that is down stays down.
    for (TaskpaneButton* choice : {second, second}) {
        QTest::mousePress(choice, Qt::LeftButton, {}, choice->rect().center());
        EXPECT_TRUE(second->isChecked() && !first->isChecked());
        QTest::mouseRelease(choice, Qt::LeftButton, {}, choice->rect().center());
        EXPECT_TRUE(second->isChecked() && !first->isChecked());
    }
}

TEST(Dialog, TabReachesTheButtonsLastInTheOrderInWhichTheyStand)
{
    Dialog dialog(nullptr, "frmOrder", "סדר");
    dialog.body()->addWidget(named<QLineEdit>("txtFirst"));
    dialog.addOkCancel();
    dialog.addSideButton("cmdSide", "עוד");
    // Added after the buttons, as a dialog that fills its body late does.
    dialog.body()->addWidget(named<QCheckBox>("chkLast", "סמן"));
    showWindow(dialog);

    QStringList visited;
    for (int step = 0; step < 5; ++step) {
        visited << focusName(dialog);
        press(dialog, Qt::Key_Tab);
    }
    EXPECT_EQ(visited.join(u' '), "txtFirst chkLast cmdSide cmdOK cmdCancel");
}

TEST(Dialog, OnlyADialogWhoseBodyCanGrowTallerCanBeResized)
{
    // A resizable window gets a grip below its buttons from the window manager.
    Dialog fields(nullptr, "frmFields", "שדות");
    QLabel* label = makeLabel("קצר");
    fields.addForm()->addRow(label, named<QLineEdit>("txtName"));
    // What keeps the fields at the top of a larger window is no reason to be larger.
    fields.body()->addStretch();
    fields.addOkCancel();
    showWindow(fields);
    EXPECT_EQ(fields.minimumSize(), fields.maximumSize());
    // It still follows what it shows.
    const int narrow = fields.width();
    label->setText(QString(80, u'א'));
    letEventsRun(0);
    EXPECT_GT(fields.width(), narrow);
    EXPECT_EQ(fields.minimumSize(), fields.maximumSize());

    Dialog list(nullptr, "frmList", "רשימה");
    auto* card = new QFrame;
    (new QVBoxLayout(card))->addWidget(named<QPlainTextEdit>("txtList"));
    list.body()->addWidget(card);
    list.addOkCancel();
    showWindow(list);
    EXPECT_LT(list.minimumHeight(), list.maximumHeight());
}

TEST(Keys, AShortcutIsThePhysicalKeyUnderAHebrewLayout)
{
    const std::pair<char16_t, Qt::Key> cases[] = {{u'ב', Qt::Key_C}, {u'ה', Qt::Key_V}, {u'כ', Qt::Key_F},
                                                  {u'פ', Qt::Key_P}, {u'ש', Qt::Key_A}, {u'ס', Qt::Key_X}};
    for (const auto& [letter, key] : cases) {
        EXPECT_TRUE(isShortcut(QKeyEvent(QEvent::KeyPress, letter, Qt::ControlModifier), Qt::CTRL | key));
        EXPECT_FALSE(isShortcut(QKeyEvent(QEvent::KeyPress, letter, {}), Qt::CTRL | key));
    }
}

TEST(ProgressRing, AppearsAsItIsMadeAndLetsOnlyEscapeThrough)
{
    QLineEdit field;
    showWindow(field);
    ProgressRing ring(&field, ProgressRing::Escape::Cancels);
    EXPECT_TRUE(ring.isVisible());
    ring.step(37);
    screenshot(ring, "progress");

    QApplication::postEvent(&field, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, {}, "a"));
    QApplication::postEvent(&field, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    QTest::qSleep(60);
    ring.step();
    EXPECT_TRUE(ring.cancelled());
    EXPECT_EQ(field.text(), "");

    expectDialog("frmAbout", [&](QWidget& about) {
        screenshot(about, "about");
        EXPECT_FALSE(ring.isVisible());
        click(about, "cmdClose");
    });
    showAbout(&field, "2.41.17");
}

/// The dot that the ring now paints darkest, counted clockwise from the one just right of the top.
int darkestDot(ProgressRing& ring)
{
    const QImage picture = ring.grab().toImage();
    int darkest = -1;
    int darkestGrey = 256;
    for (int dot = 0; dot < 12; ++dot) {
        const double angle = qDegreesToRadians(15.0 + 30 * dot);
        const QPoint centre = QRectF(ring.rect()).center().toPoint() +
                              QPoint(1 + qRound(33 * std::sin(angle)), -qRound(33 * std::cos(angle)));
        if (const int grey = qGray(picture.pixel(centre)); grey < darkestGrey) {
            darkest = dot;
            darkestGrey = grey;
        }
    }
    return darkest;
}

TEST(ProgressRing, TurnsOnlyWhenTheWorkCallsItATurnAfterTheLastTurn)
{
    ProgressRing ring;
    EXPECT_EQ(darkestDot(ring), 0);
    const auto stepAfter = [&](int milliseconds) {
        QTest::qSleep(milliseconds);
        ring.step();
        return darkestDot(ring);
    };
    // The first turn paints the dot that was darkest at the start; each one after it moves on by one.
    EXPECT_EQ(stepAfter(60), 0);
    EXPECT_EQ(stepAfter(60), 1);
    EXPECT_EQ(stepAfter(0), 1);
    // Waiting turns nothing.
    letEventsRun(200);
    EXPECT_EQ(darkestDot(ring), 1);
    EXPECT_EQ(stepAfter(60), 2);
    for (int turn = 3; turn < 12; ++turn)
        stepAfter(60);
    EXPECT_EQ(stepAfter(60), 0);
}

TEST(Icons, TheIconFontIsInstalled)
{
    EXPECT_TRUE(hasGlyph("calendar_today"));
    EXPECT_FALSE(hasGlyph("no_such_glyph"));
}

} // namespace
} // namespace pekova::test
