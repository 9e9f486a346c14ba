#pragma once

#include "mainwindow/RibbonLayout.h"
#include "widgets/PageView.h"

#include <QJsonObject>

namespace pekova {

class CommandTable;

/// Shows the command table as tabs of buttons. It never takes the focus.
class Ribbon : public PageView {
public:
    static constexpr int tabsHeight = 28;

    /// How the groups are spread over the tabs is chosen once, by the width of the screen, and kept for as long as
    /// the ribbon lives; later changes are only of state.
    Ribbon(CommandTable& commands, int screenWidth, QWidget* parent = nullptr);

    /// A tab that is disabled does not open.
    void openTab(const QString& id);
    /// Runs first whenever the user presses anything in the ribbon.
    void setBeforeEachPress(std::function<void()> beforePress) { beforePress_ = std::move(beforePress); }

private:
    void press(const QString& id);
    void showLooks();

    CommandTable& commands_;
    std::function<void()> beforePress_;
    const std::vector<RibbonTab> tabs_;
    QString openTab_;
    /// What the page was last told.
    QJsonObject looks_;
};

} // namespace pekova
