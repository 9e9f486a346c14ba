#pragma once

#include "core/Services.h"
#include "drilldown/PopupQuery.h"
#include "reports/ReportFile.h"
#include "reports/ReportTable.h"

class QWidget;

namespace pekova {

/// Tells of a click code of another form than the page writes, as only a fault of the page can send one.
/// An empty title is the program's usual one.
void tellMisshapenClick(Prompts& prompts, const QString& title = {});
/// What the page's click on a sum or heading of the table meant; a misshapen code is told. None is no click.
std::optional<ReportClick> clickOn(const ReportTable& table, const QString& id, Prompts& prompts,
                                   const QString& title = {});

// What a click on a sum leads to. Both say whether the file was changed.

/// `refreshed` is called whenever the drill-down window has read its lines again.
bool drillDown(QWidget* owner, Services services, const ReportFile& source, const ReportLines& query,
               const std::function<void()>& refreshed);

bool addLineTo(QWidget* owner, Services services, const ReportFile& source);

} // namespace pekova
