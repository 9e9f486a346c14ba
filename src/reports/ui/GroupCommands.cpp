#include "reports/ui/GroupCommands.h"

#include "files/ui/FileCommands.h"
#include "platform/Trace.h"
#include "printing/ui/Printing.h"
#include "reports/bank/DailyDetail.h"
#include "reports/groups/MergedFile.h"
#include "reports/ui/PeriodReportWindow.h"
#include "reports/ui/TreasurerWindow.h"
#include "widgets/ProgressRing.h"

namespace pekova {

GroupCommands::GroupCommands(QWidget* window, Services services, OwnFile own, ChildProgram pekova)
    : window_(window), services_(services), own_(std::move(own)), pekova_(std::move(pekova))
{
    connect(&loader_, &Loader::answered, this, [this](const QString& text) {
        // Whatever the ledger answers, the report comes up over the other windows, without taking the keys.
        if (window_)
            window_->raise();
        for (const ReportId report : {ReportId::Day, ReportId::Week, ReportId::Month, ReportId::Treasurer}) {
            if (text == QString::number(int(report)))
                emit reportRequested(report);
        }
    });
}

bool GroupCommands::showReport(ReportId report, MergedFile& group, DateRange range, const QString& groupName)
{
    const Trace trace("openPeriodReport");
    const PeriodType type = report == ReportId::Month  ? PeriodType::Month
                            : report == ReportId::Week ? PeriodType::Week
                                                       : PeriodType::Day;
    // Brought up to date first: a report by weeks or months converts at the rates of their last days.
    group.update(type, ringSteps(window_));
    tellLists(group);
    const QDate today = services_.clock.today();
    if (report == ReportId::Treasurer)
        return TreasurerWindow::open(window_, services_, group, {today, today}, own_);

    PeriodReportWindow window(window_, services_, {group.file(), group.file().path(), true, groupName}, type);
    window.showTreasurer = [&](QWidget* owner, DateRange period) {
        return TreasurerWindow::open(owner, services_, group, period, own_);
    };
    return window.start(range);
}

void GroupCommands::printDailyDetail(MergedFile& group, DateRange range)
{
    const Answer isDetailed = services_.prompts.show({.text = u"האם ברצונך שהסיווגים יהיו מפורטים בדוח זה? "_s,
                                                      .icon = Message::Icon::Question,
                                                      .buttons = Message::Buttons::YesNo,
                                                      .title = u"סיווגים מפורטים"_s});
    PrintTable table =
        dailyDetailTable(group, range, isDetailed == Answer::Yes ? KindColumn::Names : KindColumn::Codes);
    if (table.rows.empty())
        return services_.prompts.warn(u"לא נמצאו הכנסות / הוצאות בטווח התאריכים שנבחר, יש לבחור תאריכים אחרים"_s);
    table.setup = landscapeSetup(services_.settings);
    table.setup.printsBackgrounds = false;
    table.printedAt = services_.clock.now();
    printTable(window_, services_, table);
}

void GroupCommands::openAsPekova(MergedFile& group)
{
    const Answer saves = services_.prompts.show({.text = u"האם  ברצונך לשמור את הפקובה המאוחד כקובץ נפרד?"_s,
                                                 .icon = Message::Icon::Question,
                                                 .buttons = Message::Buttons::YesNoCancel});
    if (saves == Answer::Yes)
        saveAndOpen(group);
    else if (saves == Answer::No)
        openReadOnlyLedger(group);
}

void GroupCommands::openReadOnlyLedger(MergedFile& group)
{
    group.update(PeriodType::Day, ringSteps(window_));
    tellLists(group);
    startLedger(u"mergedFull"_s, group.saveLastingCopy());
}

void GroupCommands::saveAndOpen(MergedFile& group)
{
    group.update(PeriodType::Day, ringSteps(window_));
    tellLists(group);
    // A file of its own takes one list of kinds and of types, so saving checks them again and always says how they
    // differ, before it refuses types that differ. Its two refusals are plain boxes, of no title of their own.
    group.lists().tellDifferences(services_.prompts);
    if (!group.lists().areTypesIdentical)
        return void(
            services_.prompts.show({.text = u"הסוגים בקבצים אינם זהים, ולכן לא ניתן לאחד את הפקובה לקובץ נפרד"_s,
                                    .icon = Message::Icon::None,
                                    .title = u" "_s}));
    const auto path = FileCommands(services_, window_).newPekovaClicked();
    if (!path)
        return void(services_.prompts.show({.text = u"לא נבחר קובץ"_s, .icon = Message::Icon::None, .title = u" "_s}));
    {
        const ProgressRing ring(window_);
        group.saveAsDataFile(*path);
    }
    startLedger(u"mergedNormal"_s, *path);
}

void GroupCommands::tellLists(const MergedFile& group)
{
    if (std::exchange(mayTellLists_, false))
        group.lists().tellDifferences(services_.prompts);
}

void GroupCommands::startLedger(const QString& role, const QString& path)
{
    ChildProgram ledger = pekova_;
    ledger.arguments = QStringList{role, loader_.handle(), u'@' + path};
    loader_.start(ledger);
}

} // namespace pekova
