#include "reports/ui/GroupCommands.h"

#include "files/ui/FileCommands.h"
#include "platform/Trace.h"
#include "printing/ui/Printing.h"
#include "reports/bank/DailyDetail.h"
#include "reports/groups/MergedFile.h"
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
    connect(&reports_, &Loader::answered, this, [this](const QString& text) {
        if (window_)
            window_->raise();
        if (text == u"closed" || text == u"refresh")
            emit reportAnswered(true);
        else if (text == u"nochange")
            emit reportAnswered(false);
    });
    connect(&reports_, &Loader::ended, this, &GroupCommands::reportEnded);
}

void GroupCommands::startReport(ReportId report, MergedFile& group, DateRange range, const QString& groupName)
{
    const Trace trace("openPeriodReport");
    const PeriodType type = report == ReportId::Month  ? PeriodType::Month
                            : report == ReportId::Week ? PeriodType::Week
                                                       : PeriodType::Day;
    // Brought up to date first: a report by weeks or months converts at the rates of their last days.
    group.update(type, ringSteps(window_));
    tellLists(group);
    // The working file goes with this window, while the report may outlive it.
    const QString copy = group.saveLastingCopy(u".qdlx"_s);
    if (report == ReportId::Treasurer) {
        const QString today = formatDate(services_.clock.today());
        return startPeriodReport(treasurerStatus(), {u"gizbary"_s, today, today}, copy);
    }
    // A report of a ledger that holds its file for writing reads only, and says so to the reports that it opens.
    const QString status = own_.file && own_.file->isWritable() ? u"3"_s : u"0"_s;
    startPeriodReport(status, {QString(QChar(char(type))), formatDate(range.from), formatDate(range.to)}, copy,
                      groupName);
}

void GroupCommands::startTreasurerAlone(MergedFile& group, bool leadsToOpeningWindow)
{
    const Trace trace("openPeriodReport");
    group.rebuild(PeriodType::Day, ringSteps(window_));
    tellLists(group);
    const QString today = formatDate(services_.clock.today());
    startPeriodReport(treasurerStatus(), {leadsToOpeningWindow ? u"gizbaryFileManager"_s : u"gizbary"_s, today, today},
                      group.saveLastingCopy(u"_gizbary.qdlx"_s));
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

QString GroupCommands::treasurerStatus() const
{
    // The treasurer of a ledger's group changes its files as that ledger may; the opening window's leaves it to the
    // locks.
    if (!own_.file)
        return u"2"_s;
    return own_.file->isWritable() ? u"1"_s : u"0"_s;
}

void GroupCommands::startPeriodReport(const QString& status, const QStringList& fields, const QString& path,
                                      const QString& groupName)
{
    ChildProgram report = pekova_;
    report.arguments =
        QStringList{u"1"_s, status, u"periodRep"_s} + fields + QStringList{reports_.handle(), u'@' + path};
    if (!groupName.isEmpty())
        report.arguments << u"@group@"_s + groupName;
    reports_.start(report);
}

void GroupCommands::startLedger(const QString& role, const QString& path)
{
    ChildProgram ledger = pekova_;
    ledger.arguments = QStringList{role, loader_.handle(), u'@' + path};
    loader_.start(ledger);
}

} // namespace pekova
