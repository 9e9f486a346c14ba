#include "core/Prompts.h"
#include "files/ui/FileMenuPanel.h"
#include "files/ui/FolderConfigurationDialog.h"
#include "ledger/ui/GridView.h"
#include "ledger/ui/LedgerPane.h"
#include "ledger/ui/NavigationStrip.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Ribbon.h"
#include "mainwindow/ui/Subjects.h"

#include <QApplication>
#include <QPointer>

namespace pekova {
namespace {

/// The file tab's menu, and the dialog of the folders, which can also ask for a conversion.
class FileMenuCommands : public QObject {
public:
    explicit FileMenuCommands(MainWindow& window)
        : window_(window), files_(window.services(), &window), menu_(new FileMenuPanel(window.services(), &window))
    {
        connect(menu_, &PageView::clicked, this, &FileMenuCommands::run);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && window_.pane().grid().isAncestorOf(now))
                menu_->forgetHiding();
        });
    }

    void toggleMenu()
    {
        // Under the tabs, 30 twips in from the window's right edge and 85 above the navigation strip.
        constexpr int besideTheEdge = 2;
        constexpr int aboveTheStrip = 6;
        QRect area = window_.rect().adjusted(0, 0, -besideTheEdge, 0);
        area.setTop(window_.ribbon().y() + Ribbon::tabsHeight);
        area.setBottom(window_.pane().navigation().y() - 1 - aboveTheStrip);
        const bool closes = menu_->isVisible();
        menu_->toggle(host(), area);
        if (closes && window_.pane().isVisible())
            window_.pane().setFocus();
        menu_->setClass(u"#mergedpekova"_s, u"disabled"_s, !window_.commands().state(u"mergedpekova"_s).isEnabled);
    }

    void showFolders()
    {
        if (!folders_) {
            folders_ = new FolderConfigurationDialog(&window_, window_.services());
            connect(folders_, &QDialog::finished, this, [this] {
                const auto closed = std::exchange(folders_, nullptr);
                const bool converts = closed->convertRequested();
                closed->deleteLater();
                if (converts)
                    run(u"convert"_s);
            });
        }
        bringSelfToTop(folders_);
    }

private:
    FileMenuHost host() const
    {
        if (window_.session().policy().isMergedFull)
            return FileMenuHost::MergedFull;
        return window_.session().isWritable() ? FileMenuHost::WritableFile : FileMenuHost::ReadOnlyFile;
    }

    void run(const QString& id)
    {
        guarded(window_.services().prompts, [&] {
            // What the menu does not know is shown as it came, and the menu stays.
            if (!menu_->lists(id)) {
                window_.services().prompts.show({.text = id, .icon = Message::Icon::None});
                return;
            }
            if (files_.run(id) || window_.commands().run(id))
                return;
            if (const auto request = files_.askToClose(id))
                window_.closeAs(*request);
        });
    }

    MainWindow& window_;
    FileCommands files_;
    FileMenuPanel* menu_;
    QPointer<FolderConfigurationDialog> folders_;
};

} // namespace

void connectFileMenuCommands(MainWindow& window)
{
    auto& files = window.state<FileMenuCommands>();
    window.commands().add("tab_file", {.action = [&] { files.toggleMenu(); }, .keepsFocus = true});
    window.commands().add("btnFileLocation", {.action = [&] { files.showFolders(); }});

    // Unlike the ribbon's toggle, the menu's entry is also offered in a summary view, which it leaves.
    const auto showMergedReport = [&] {
        window.closeView();
        window.commands().run(u"chkBankReport"_s);
    };
    window.commands().add("mergedpekova",
                          {.action = showMergedReport, .isEnabled = [&] { return !window.isReconciling(); }});
}

} // namespace pekova
