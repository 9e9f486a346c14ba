#include "reports/ui/Dashboard.h"

#include "core/Prompts.h"
#include "ledger/ResetLine.h"
#include "platform/Clock.h"
#include "platform/Trace.h"
#include "reports/ui/ReportClicks.h"
#include "reports/ui/ReportWindow.h"

namespace pekova {

Dashboard::Dashboard(Services services, ReportFile source)
    : PageView(u"wbReport"_s), services_(services), source_(std::move(source))
{
    connect(this, &PageView::clicked, this, &Dashboard::sumClicked);
    refresh();
}

void Dashboard::refresh()
{
    const Trace trace("createKindReportForDash");
    guarded(services_.prompts, [this] {
        const QDate resetDate = readResetDate(source_.file).value_or(services_.clock.today());
        const PeriodRequest request{PeriodType::Month, defaultRange(PeriodType::Month, resetDate)};
        report_ = std::make_unique<PeriodReport>(source_, services_.settings, request);
        table_ = report_->table(Breakdown::Kinds, report_->sums().usedItems(Breakdown::Kinds));
        table_.showsSwatches = false;
        for (ReportHeading& heading : table_.headings)
            heading.isLink = false;
        showTableIn(*this, table_, Scroll::Keep);
    });
}

void Dashboard::sumClicked(const QString& id)
{
    const auto click = clickOn(table_, id, services_.prompts);
    if (!click || !click->row)
        return;
    const ReportLines lines = report_->basis().linesIn(click->column, click->row->lines());
    if (click->isOnZero() ? addLineTo(window(), services_, source_)
                          : drillDown(window(), services_, source_, lines, [this] { refresh(); }))
        emit fileChanged();
}

} // namespace pekova
