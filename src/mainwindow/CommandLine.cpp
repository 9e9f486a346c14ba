#include "mainwindow/CommandLine.h"

#include "platform/Failure.h"
#include "platform/Trace.h"

#include <map>

namespace pekova {

namespace {

const QString groupMarker = u" @group@"_s;
const QString detailMarker = u"$DET$"_s;
/// Where the detail text of a drill-down begins; it may hold blanks, so it is no field.
constexpr qsizetype detailStart = 49;

enum DetailStyle { ByKind = 3, ByType = 4, ByKindsAndDetail = 5 };

[[noreturn]] void refuse()
{
    throw PlainFailure(u"wrong option"_s);
}

template <typename Value>
Value checked(Value value, bool isValid)
{
    if (!isValid)
        refuse();
    return value;
}

/// The words of the line, each read as what it must be.
class Fields {
public:
    explicit Fields(const QString& line) : words_(line.split(u' ')) {}

    QString word(int index) const
    {
        const QString word = words_.value(index);
        return checked(word, !word.isEmpty() && !word.startsWith(u'@'));
    }

    int number(int index) const
    {
        bool isNumber = false;
        const int number = word(index).toInt(&isNumber);
        return checked(number, isNumber);
    }

    double real(int index) const
    {
        bool isNumber = false;
        const double number = word(index).toDouble(&isNumber);
        return checked(number, isNumber && std::isfinite(number));
    }

    bool flag(int index) const
    {
        const QString text = word(index).toLower();
        return text == u"true" || (text != u"false" && number(index) != 0);
    }

    OptionalDate date(int index) const
    {
        const OptionalDate date = parseDate(word(index));
        return checked(date, date.has_value());
    }

    QString handle(int index) const
    {
        constexpr int hexadecimal = 16;
        constexpr int digits = 8;
        bool isNumber = false;
        word(index).toUInt(&isNumber, hexadecimal);
        return checked(word(index).rightJustified(digits, u'0'), isNumber);
    }

private:
    QStringList words_;
};

Role roleNamed(const QString& word)
{
    static const std::map<QString, Role> roles{{u"normal"_s, Role::Ledger},
                                               {u"normalWithBankCordination"_s, Role::Ledger},
                                               {u"import"_s, Role::Import},
                                               {u"ImportProccess"_s, Role::Import},
                                               {u"syncfromfile"_s, Role::SyncFromFile},
                                               {u"periodRep"_s, Role::PeriodReport},
                                               {u"bankRep"_s, Role::BankReport},
                                               {u"bankRepGizbary"_s, Role::TreasurerBankReport},
                                               {u"dailySum"_s, Role::DailySummary},
                                               {u"compare"_s, Role::Compare},
                                               {u"bankSync"_s, Role::BankSync},
                                               {u"detail"_s, Role::Detail},
                                               {u"summarydetail"_s, Role::SummaryDetail},
                                               {u"popup"_s, Role::Popup}};
    if (!roles.contains(word))
        refuse();
    return roles.at(word);
}

PopupWord popupNamed(const QString& word)
{
    if (word.size() != 1 || !u"0123459"_s.contains(word))
        throw PlainFailure(u"wrong popup type"_s);
    return PopupWord(word.toInt());
}

/// Gives the place from which the path is looked for.
qsizetype readDetail(CommandLine& command, const Fields& fields, const QString& line)
{
    command.callerHandle = fields.handle(3);
    command.reportStyle = fields.number(4);
    command.reportFromDate = fields.date(5);
    if (command.reportStyle < ByKind || command.reportStyle > ByKindsAndDetail) {
        command.reportConversion = fields.real(6);
        return 0;
    }
    command.reportToDate = fields.date(6);
    if (command.reportStyle == ByKind)
        command.reportKindList = fields.word(7);
    if (command.reportStyle == ByType)
        command.reportTypeNum = fields.number(7);
    if (command.reportStyle != ByKindsAndDetail)
        return 0;
    const qsizetype end = line.indexOf(detailMarker, detailStart);
    if (end < 0)
        refuse();
    command.reportDetail = line.sliced(detailStart, end - detailStart);
    command.reportKindList = Fields(line.mid(end + detailMarker.size() + 1)).word(0);
    return end;
}

/// Gives the place from which the path is looked for.
qsizetype readRoleFields(CommandLine& command, const Fields& fields, const QString& line)
{
    switch (command.role) {
    case Role::Import:
    case Role::SyncFromFile:
        command.ribbonCommandToRun = fields.word(3);
        command.callerHandle = fields.handle(4);
        command.isImportProccessRun = fields.word(2) == u"ImportProccess";
        command.ignoreOldResetLine = command.isImportProccessRun && fields.flag(5);
        break;
    case Role::PeriodReport:
        command.periodType = fields.word(3);
        command.reportFromDate = fields.date(4);
        command.reportToDate = fields.date(5);
        command.callerHandle = fields.handle(6);
        break;
    case Role::Detail:
        return readDetail(command, fields, line);
    case Role::SummaryDetail:
        command.summaryLineId = fields.number(3);
        command.callerHandle = fields.handle(4);
        break;
    case Role::Popup:
        command.popup = popupNamed(fields.word(3));
        command.callerHandle = fields.handle(4);
        break;
    default:
        command.startBankSyncAfterLoad = fields.word(2) == u"normalWithBankCordination";
    }
    return 0;
}

void readPath(CommandLine& command, QString rest)
{
    if (const qsizetype group = rest.indexOf(groupMarker); group >= 0) {
        command.groupName = rest.sliced(group + groupMarker.size());
        rest.truncate(group);
    }
    if (!rest.contains(u'@'))
        refuse();
    command.filePath = rest.section(u'@', 1);
    if (command.filePath.isEmpty() && command.role != Role::Ledger)
        refuse();
}

} // namespace

CommandLine processCommandLine(const QString& line)
{
    const Trace trace("processCommandLine");
    trace.write(u"theCommand: -->%1<--"_s.arg(line));
    CommandLine command;
    if (line.trimmed().isEmpty())
        return command;
    const Fields fields(line);
    qsizetype pathFrom = 0;
    if (const bool isFull = fields.word(0) == u"mergedFull"; isFull || fields.word(0) == u"mergedNormal") {
        command.role = isFull ? Role::MergedFull : Role::MergedNormal;
        command.writeStatus = isFull ? WriteStatus::ReadOnly : WriteStatus::Writes;
        command.callerHandle = fields.handle(1);
    } else {
        command.isMerged = fields.flag(0);
        const auto status = WriteStatus(fields.number(1));
        command.writeStatus =
            checked(status, status >= WriteStatus::ReadOnly && status <= WriteStatus::ReportOfWritable);
        command.role = roleNamed(fields.word(2));
        pathFrom = readRoleFields(command, fields, line);
    }
    if (command.role != Role::BankReport && command.role != Role::TreasurerBankReport)
        readPath(command, line.sliced(pathFrom));
    return command;
}

QStringList quotedListItems(const QString& list)
{
    QStringList items;
    if (!list.startsWith(u'\''))
        return items;
    for (qsizetype from = 0; from < list.size();) {
        const qsizetype open = list.indexOf(u'\'', from);
        const qsizetype close = open < 0 ? -1 : list.indexOf(u'\'', open + 1);
        if (close < 0)
            break;
        items << list.sliced(open + 1, close - open - 1);
        // One character stands between two items.
        from = close + 2;
    }
    return items;
}

} // namespace pekova
