#include "widgets/ScreenFit.h"
#include "support/Windows.h"
#include "widgets/Dialog.h"

#include <QScreen>

namespace pekova::test {
namespace {

/// Every window of the program is made by its own code at the size it wants; the application keeps it on the screen.
TEST(ScreenFit, AWindowOpensWithinTheFreePartOfItsScreenAndKeepsASizeThatFits)
{
    QWidget owner;
    owner.resize(300, 200);
    showWindow(owner);
    const QRect room = owner.screen()->availableGeometry();

    struct Case {
        const char* name;
        QSize wanted;
        std::optional<QPoint> placed;
    };
    for (const Case& each :
         {Case{"a dialog larger than the screen", room.size() + QSize(500, 20)},
          Case{"one as wide as the screen", QSize(room.width(), 200)},
          Case{"one placed by code past the corner", QSize(400, 300), room.bottomRight()},
          Case{"one placed by code before the corner", QSize(400, 300), room.topLeft() - QPoint(50, 50)},
          Case{"a small one", QSize(400, 300)}}) {
        Dialog dialog(&owner, "frmSized", "גודל");
        dialog.resize(each.wanted);
        if (each.placed)
            dialog.move(*each.placed);
        // The frame that the fit allows for, as the off-screen platform draws none.
        const QSize frame = room.size() - fittingSize(dialog, room.size());
        showWindow(dialog);
        EXPECT_TRUE(room.contains(QRect(dialog.pos(), dialog.size() + frame))) << each.name;
        if (each.wanted.width() < room.width() - 100 && each.wanted.height() < room.height() - 100)
            EXPECT_EQ(dialog.size(), each.wanted) << each.name;
        else
            EXPECT_LT(dialog.width(), room.width()) << each.name;
        dialog.close();
    }
}

} // namespace
} // namespace pekova::test
