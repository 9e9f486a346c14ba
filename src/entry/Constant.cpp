#include "entry/Constant.h"

#include "core/Amounts.h"
#include "core/DataFile.h"
#include "entry/NewLines.h"
#include "platform/Failure.h"

namespace pekova {
namespace {

struct Step {
    QString name;
    int days = 0;
    int months = 0;
};

const std::array<Step, 5> steps{
    {{dailyStep, 1, 0}, {u"שבוע"_s, 7, 0}, {monthlyStep, 0, 1}, {u"חודשיים"_s, 0, 2}, {u"רבעון"_s, 0, 3}}};

const Step& stepNamed(const QString& name)
{
    const auto step = std::ranges::find(steps, name, &Step::name);
    if (step == steps.end())
        throw PlainFailure(u"wrong jump"_s);
    return *step;
}

const QString columns =
    u"ConstantLineNum, KIND, FDate, TDate, refDate, Steps, CONFIRM, DETAIL, comment, [IN], [OUT], TypeNum, relate, "
    u"ownForeColor, ownBackColor, IndEndOfMonth, isConfirmIncrementing, isCommentIncrementing, IndTzefi, "
    u"IndAutoSelect"_s;

Constant constantOf(const Statement& row)
{
    Constant constant;
    Line& line = constant.line;
    int column = 0;
    line.clNum = row.integer(column++);
    line.kind = Kind::parse(row.text(column++));
    for (OptionalDate* date : {&line.date, &constant.toDate, &line.refDate})
        *date = row.date(column++);
    for (QString* text : {&constant.steps, &line.confirm, &line.detail, &line.comment})
        *text = row.text(column++);
    line.in = row.real(column++);
    line.out = row.real(column++);
    for (int* number : {&line.typeNum, &line.relate, &line.ownForeColor, &line.ownBackColor})
        *number = row.get<int>(column++).value_or(*number);
    for (bool* flag : {&constant.isEndOfMonth, &constant.isConfirmIncrementing, &constant.isCommentIncrementing,
                       &line.isBudget, &line.isAutoSubtManual})
        *flag = row.flag(column++);
    return constant;
}

} // namespace

QStringList stepNames()
{
    QStringList names;
    for (const Step& step : steps)
        names.push_back(step.name);
    return names;
}

QDate addSteps(QDate date, const QString& step, int count)
{
    const Step& size = stepNamed(step);
    return date.addDays(qint64(size.days) * count).addMonths(size.months * count);
}

QDate lastDayOfMonth(QDate date)
{
    return {date.year(), date.month(), date.daysInMonth()};
}

OptionalDate endDateForCount(const Constant& constant, int count)
{
    if (constant.isEndOfMonth && stepNamed(constant.steps).months == 0)
        return std::nullopt;
    const QDate last = addSteps(constant.line.date.value(), constant.steps, count - 1);
    return constant.isEndOfMonth ? lastDayOfMonth(last) : last;
}

std::vector<Constant> readConstants(const DataFile& file)
{
    std::vector<Constant> constants;
    Statement row =
        file.prepare(u"SELECT %1 FROM ConstantLines ORDER BY FDate, TDate, DETAIL, [IN], [OUT]"_s.arg(columns));
    while (row.next())
        constants.push_back(constantOf(row));
    return constants;
}

qint64 storeConstant(DataFile& file, const Constant& constant)
{
    const Line line = withStoredTexts(constant.line);
    return file.insert(
        u"REPLACE INTO ConstantLines (%1) VALUES (?%2)"_s.arg(columns, u", ?"_s.repeated(columns.count(u','))),
        line.clNum, line.kind ? line.kind->stored() : QString(), line.date, constant.toDate, line.refDate,
        constant.steps, line.confirm, line.detail, line.comment, line.in, line.out, line.typeNum, line.relate,
        line.ownForeColor, line.ownBackColor, constant.isEndOfMonth, constant.isConfirmIncrementing,
        constant.isCommentIncrementing, line.isBudget, line.isAutoSubtManual);
}

void forgetConstant(DataFile& file, qint64 number)
{
    file.exec(u"DELETE FROM ConstantLines WHERE ConstantLineNum = ?"_s, number);
    file.exec(u"UPDATE pekova SET ConstantLineNum = NULL WHERE ConstantLineNum = ?"_s, number);
}

std::map<qint64, qint64> recentAverages(const DataFile& file, OptionalDate resetDate)
{
    constexpr size_t recentLines = 3;
    std::map<qint64, std::vector<qint64>> amounts;
    Statement row = file.query(u"SELECT ConstantLineNum, iif(instr(kind, '+'), [in], [out]) FROM pekova "
                               u"WHERE ConstantLineNum NOTNULL AND [date] < ? ORDER BY [date] DESC"_s,
                               resetDate);
    while (row.next()) {
        if (auto& recent = amounts[row.integer(0)]; recent.size() < recentLines)
            recent.push_back(roundHalfEven(row.amount(1)));
    }
    std::map<qint64, qint64> averages;
    for (const auto& [number, recent] : amounts)
        averages[number] = roundHalfEven(std::accumulate(recent.begin(), recent.end(), 0.0) / double(recent.size()));
    return averages;
}

} // namespace pekova
