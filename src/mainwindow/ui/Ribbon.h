#pragma once

#include "mainwindow/RibbonLayout.h"
#include "widgets/PageView.h"

#include <QJsonObject>

namespace pekova {

class CommandTable;

/// Shows the command table as tabs of buttons. It never takes the focus.
class Ribbon : public PageView {
public:
    static constexpr int tabsHeight = 30;

    explicit Ribbon(CommandTable& commands, QWidget* parent = nullptr);

    /// A tab that is disabled stays closed.
    void openTab(const QString& id);
    const QString& openTabId() const { return openTab_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void press(const QString& id);
    void showLooks();

    CommandTable& commands_;
    int layoutWidth_ = 0;
    std::vector<RibbonTab> tabs_;
    QString openTab_;
    /// What the page was last told.
    QJsonObject looks_;
};

} // namespace pekova
