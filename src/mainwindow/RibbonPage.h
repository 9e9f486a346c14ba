#pragma once

#include "mainwindow/RibbonLayout.h"

#include <QJsonObject>

namespace pekova {

class CommandTable;

/// The page holds every tab, without any state.
QString ribbonPage(const std::vector<RibbonTab>& tabs);
/// How the tabs and the open tab's elements look now, by their ids, as scripts/ribbon.js takes it.
QJsonObject ribbonLooks(const std::vector<RibbonTab>& tabs, const QString& openTab, const CommandTable& commands);

} // namespace pekova
