#include "reports/ui/Dashboard.h"

#include "core/Prompts.h"
#include "ledger/ResetLine.h"
#include "platform/Clock.h"
#include "platform/Trace.h"
#include "reports/ui/ReportClicks.h"
#include "reports/ui/ReportWindow.h"

namespace pekova {

Dashboard::Dashboard(Services services, ReportFile source, ChildProgram pekova)
    : PageView(u"wbReport"_s), services_(services), source_(std::move(source)),
      treasurers_(source_.path, false, std::move(pekova))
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
        showTableIn(*this, table_, Scroll::Keep);
    });
}

void Dashboard::sumClicked(const QString& id)
{
    const auto click = clickOn(table_, id, services_.prompts);
    if (!click)
        return;
    // A group's period leads to its treasurer report.
    if (!click->row)
        return void(guarded(services_.prompts,
                            [&] { treasurers_.open(report_->basis().periods.rangeOfColumn(click->column)); }));
    if (click->isOnZero()) {
        if (addLineTo(window(), services_, source_))
            emit rereadWanted();
        return;
    }
    // The ledger is read again whatever the lines' window did, so that it also shows what others wrote meanwhile.
    drillDown(window(), services_, source_, report_->basis().linesIn(click->column, click->row->lines()),
              [this] { refresh(); });
    emit rereadWanted();
}

} // namespace pekova
