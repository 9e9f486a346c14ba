#include "ledger/LineStore.h"

#include "core/DataFile.h"
#include "core/Texts.h"
#include "ledger/LineInserter.h"
#include "platform/Clock.h"
#include "platform/Failure.h"

#include <QSet>

namespace pekova {

namespace {

const QString lineColumns =
    u"id, kind, [date], origDate, refDate, modifDate, confirm, uniqueid, detail, comment, memo, [in], [out], TypeNum, "
    u"relate, IndTzefi, IndAutoSelect, realtzefi, TzefiID, LinkTzefiID, is_summary, summaryid, ConstantLineNum, "
    u"filenum, apptypenum, ownForeColor, ownBackColor"_s;

/// Reads a row of `lineColumns`, from left to right.
class LineReader {
public:
    explicit LineReader(const Statement& row) : row_(row) {}

    Line read(LineTable table)
    {
        column_ = 0;
        Line line;
        line.ref = {table, row_.integer(next())};
        line.kind = Kind::parse(text());
        line.date = row_.date(next());
        for (OptionalDate* date : {&line.origDate, &line.refDate, &line.modifDate}) {
            *date = row_.date(next());
            if (*date == storedNoDate)
                date->reset();
        }
        for (QString* field : {&line.confirm, &line.uniqueId, &line.detail, &line.comment, &line.memo})
            *field = text();
        for (QString* field : {&line.confirm, &line.uniqueId, &line.detail})
            *field = fixQuotes(std::move(*field));
        // An empty id is written back as it was read, apart from a Null one.
        if (line.uniqueId.isNull() && !row_.isNull(uniqueIdColumn))
            line.uniqueId = u""_s;
        // Every window shows the colour; only the load of one that writes takes the mark off the file.
        if (line.memo.startsWith(QStringView(newLineMark).chopped(1)))
            line.memo = line.memo.mid(newLineMark.size());
        line.in = amount(line.inAsStored);
        line.out = amount(line.outAsStored);
        line.typeNum = row_.get<int>(next()).value_or(Line::noType);
        line.relate = int(row_.integer(next()));
        line.isBudget = row_.flag(next());
        line.isAutoSubtManual = row_.flag(next());
        line.realtzefi = row_.amount(next());
        line.budgetId = row_.integer(next());
        line.linkTzefiId = row_.integer(next());
        line.isSummary = row_.flag(next());
        line.summaryId = row_.get<qint64>(next());
        line.clNum = row_.get<qint64>(next());
        line.fileNum = row_.get<int>(next());
        line.appTypeNum = row_.get<int>(next());
        line.ownForeColor = row_.get<int>(next()).value_or(Line::noColour);
        line.ownBackColor = row_.get<int>(next()).value_or(Line::noColour);
        return line;
    }

private:
    struct LastText {
        std::string bytes;
        QString text;
    };

    int next() { return column_++; }

    double amount(std::optional<QVariant>& asStored)
    {
        const int column = next();
        const auto number = row_.amountIfNumber(column);
        if (!number)
            asStored = row_.value(column);
        return number.value_or(0);
    }

    /// Most texts repeat the row before (a blank, the same memo), and then share its memory.
    const QString& text()
    {
        const int column = next();
        LastText& last = lastTexts_[column];
        if (const std::string_view bytes = row_.utf8(column); bytes != last.bytes)
            last = {std::string(bytes), QString::fromUtf8(bytes)};
        return last.text;
    }

    static constexpr size_t lastTextColumn = 10;
    static constexpr int uniqueIdColumn = 7;

    const Statement& row_;
    std::array<LastText, lastTextColumn + 1> lastTexts_;
    int column_ = 0;
};

using Fields = std::vector<std::pair<QString, QVariant>>;

/// Calls `visit` with the name of each stored column of a line and the line's value for it, of the value's own type; an
/// empty optional stands for Null.
template <typename Visit>
void visitFields(const Line& line, Visit&& visit)
{
    const auto unlessZero = [](qint64 value) { return value != 0 ? std::optional(value) : std::nullopt; };
    visit(u"kind"_s, line.kind ? std::optional(line.kind->stored()) : std::nullopt);
    visit(u"[date]"_s, line.date);
    visit(u"origDate"_s, line.origDate);
    visit(u"refDate"_s, line.refDate);
    visit(u"confirm"_s, line.confirm);
    visit(u"uniqueid"_s, line.uniqueId.isNull() ? std::nullopt : std::optional(line.uniqueId));
    visit(u"detail"_s, line.detail);
    visit(u"comment"_s, line.comment);
    visit(u"memo"_s, line.memo);
    // What is stored where an amount is no number stays, unless the amount was set since.
    const auto amount = [](const std::optional<QVariant>& asStored, double value) {
        return asStored && value == 0 ? *asStored : QVariant(value);
    };
    visit(u"[in]"_s, amount(line.inAsStored, line.in));
    visit(u"[out]"_s, amount(line.outAsStored, line.out));
    visit(u"TypeNum"_s, line.typeNum);
    visit(u"relate"_s, line.relate);
    visit(u"IndTzefi"_s, int(line.isBudget));
    visit(u"IndAutoSelect"_s, int(line.isAutoSubtManual));
    visit(u"realtzefi"_s, line.isBudget ? std::optional(line.realtzefi) : std::nullopt);
    visit(u"TzefiID"_s, unlessZero(line.budgetId));
    visit(u"LinkTzefiID"_s, unlessZero(line.linkTzefiId));
    visit(u"is_summary"_s, int(line.isSummary));
    visit(u"summaryid"_s, line.summaryId);
    visit(u"ConstantLineNum"_s, line.clNum);
    visit(u"filenum"_s, line.fileNum);
    visit(u"apptypenum"_s, line.appTypeNum);
    visit(u"ownForeColor"_s, line.ownForeColor);
    visit(u"ownBackColor"_s, line.ownBackColor);
}

template <typename Value>
QVariant variantOf(const Value& value)
{
    return QVariant(value);
}

template <typename Value>
QVariant variantOf(const std::optional<Value>& value)
{
    return value ? QVariant(*value) : QVariant();
}

Fields fieldsOf(const Line& line)
{
    Fields fields;
    fields.reserve(32);
    visitFields(line, [&](const QString& name, const auto& value) { fields.emplace_back(name, variantOf(value)); });
    return fields;
}

/// Lines that are added many at a time go this many to a statement, since each run of one also stores the table's last
/// id: one at a time, that cost a large import a quarter of its writing.
constexpr int linesPerInsertion = 32;

QString insertionInto(const QString& schema, LineTable table, int lines = 1)
{
    const Fields fields = fieldsOf({});
    QString names = u"zee, modifDate"_s;
    for (const auto& [name, value] : fields)
        names += u", "_s + name;
    const QString values = u"(' ', ?%1)"_s.arg(u", ?"_s.repeated(fields.size()));
    return u"INSERT INTO %1 (%2) VALUES %3"_s.arg(tableIn(schema, table), names,
                                                  QStringList(lines, values).join(u", "_s));
}

void markSubtractedSummaries(const DataFile& file, const QString& schema, std::vector<Line>& lines)
{
    if (std::ranges::none_of(lines, &Line::isSummary))
        return;
    // A row whose budget was deleted since (-1) still counts: it was subtracted.
    QSet<qint64> ids;
    Statement row = file.prepare(
        u"SELECT summaryid FROM %1 WHERE LinkTzefiID IS NOT NULL"_s.arg(tableIn(schema, LineTable::SummaryDetails)));
    while (row.next())
        ids.insert(row.integer(0));
    for (Line& line : lines)
        line.hasSubtractedDetails = line.isSummary && line.summaryId && ids.contains(*line.summaryId);
}

std::vector<Line> readLinesIn(const DataFile& file, const QString& schema, LineTable table, const QString& condition,
                              const QVariantList& values)
{
    const QString from = tableIn(schema, table);
    Statement row = file.prepare(u"SELECT %1 FROM %2 WHERE %3"_s.arg(lineColumns, from, condition));
    for (const QVariant& value : values)
        row.append(value);
    std::vector<Line> lines;
    // Growing step by step would touch twice the memory, which costs as much as the reading itself.
    if (condition == everyLine)
        lines.reserve(file.value<size_t>(u"SELECT count(*) FROM "_s + from).value() + spareLines);
    LineReader reader(row);
    while (row.next())
        lines.push_back(reader.read(table));
    markSubtractedSummaries(file, schema, lines);
    return lines;
}

} // namespace

QString tableName(LineTable table)
{
    static const std::array names{u"pekova"_s, u"pekovaH"_s, u"pekova_summary_details"_s, u"tempPekova"_s};
    return names[static_cast<size_t>(table)];
}

QString tableIn(const QString& schema, LineTable table)
{
    return schema.isEmpty() ? tableName(table) : schema + u'.' + tableName(table);
}

std::vector<Line> readLines(const DataFile& file, LineTable table, const QString& condition, const QVariantList& values)
{
    return readLinesIn(file, {}, table, condition, values);
}

bool comesBefore(const Line& a, const Line& b)
{
    const auto place = [](const Line& line) {
        const Kind kind = line.kind.value_or(Kind{});
        return std::tuple(line.date, kind.isIncome(), kind.number);
    };
    if (place(a) != place(b))
        return place(a) < place(b);
    if (const int byDetail = a.detail.compare(b.detail, Qt::CaseInsensitive))
        return byDetail < 0;
    return std::tie(a.in, a.out, a.ref.id) < std::tie(b.in, b.out, b.ref.id);
}

void sortCanonically(std::vector<Line>& lines)
{
    // A line is large, so their places are sorted, and then each line is moved once, around its cycle.
    std::vector<std::pair<OptionalDate, size_t>> order;
    order.reserve(lines.size());
    for (const Line& line : lines)
        order.emplace_back(line.date, order.size());
    std::ranges::sort(order, [&](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : comesBefore(lines[a.second], lines[b.second]);
    });
    for (size_t first = 0; first < lines.size(); ++first) {
        if (order[first].second == first)
            continue;
        Line held = std::move(lines[first]);
        for (size_t place = first; order[place].second != place;) {
            const size_t from = std::exchange(order[place].second, place);
            lines[place] = std::move(from == first ? held : lines[from]);
            place = from;
        }
    }
}

namespace {

/// The end of the lines from `begin` that come before `line`, found in steps that double: a run's lines mostly come in
/// long stretches before another's, since ids are given in turn, and where the runs alternate the first step ends it.
std::vector<Line>::iterator endBefore(std::vector<Line>::iterator begin, std::vector<Line>::iterator end,
                                      const Line& line)
{
    ptrdiff_t step = 1;
    while (step < end - begin && comesBefore(begin[step], line))
        step *= 2;
    return std::upper_bound(begin + step / 2, begin + std::min(step, end - begin), line,
                            [](const Line& a, const Line& b) { return comesBefore(a, b); });
}

} // namespace

std::vector<Line> mergeCanonically(std::vector<std::vector<Line>> runs, std::vector<Line> room)
{
    size_t count = 0;
    for (const std::vector<Line>& run : runs)
        count += run.size();
    std::vector<Line> lines = std::move(room);
    lines.reserve(count + spareLines);
    lines.resize(count);
    auto place = lines.begin();
    std::vector<std::vector<Line>::iterator> next;
    for (std::vector<Line>& run : runs)
        next.push_back(run.begin());
    const auto isLeft = [&](size_t run) { return next[run] != runs[run].end(); };
    for (;;) {
        // The run whose first line left comes first, and of it every line that comes before the others' first.
        std::optional<size_t> earliest;
        for (size_t run = 0; run < runs.size(); ++run) {
            if (isLeft(run) && (!earliest || comesBefore(*next[run], *next[*earliest])))
                earliest = run;
        }
        if (!earliest)
            return lines;
        auto end = runs[*earliest].end();
        for (size_t run = 0; run < runs.size(); ++run) {
            if (run != *earliest && isLeft(run))
                end = endBefore(next[*earliest], end, *next[run]);
        }
        place = std::move(next[*earliest], end, place);
        next[*earliest] = end;
    }
}

LineStore::LineStore(const Attachment& other, const Clock& clock)
    : file_(other.host()), clock_(clock), schema_(other.schema())
{}

std::optional<Line> LineStore::find(LineRef line) const
{
    const std::vector<Line> found = readLinesIn(file_, schema_, line.table, u"id = ?"_s, {line.id});
    return found.empty() ? std::nullopt : std::optional(found.front());
}

LineInserter::LineInserter(DataFile& file, LineTable table, const QString& schema)
    : file_(file), table_(table), schema_(schema), insert_(file.prepare(insertionInto(schema, table)))
{}

void LineInserter::bindFields(Statement& statement, const Line& line)
{
    statement.append(line.modifDate);
    // Bound as they are: turning them into variants first cost a large import a tenth of its time.
    visitFields(line, [&](const QString&, const auto& value) { statement.append(value); });
}

qint64 LineInserter::insert(const Line& line)
{
    insert_.bind();
    bindFields(insert_, line);
    insert_.run();
    return file_.lastInsertedId();
}

void LineInserter::insertAll(std::span<const Line> lines)
{
    for (; std::ssize(lines) >= linesPerInsertion; lines = lines.subspan(linesPerInsertion)) {
        if (!insertMany_)
            insertMany_ = file_.prepare(insertionInto(schema_, table_, linesPerInsertion));
        insertMany_->bind();
        for (const Line& line : lines.first(linesPerInsertion))
            bindFields(*insertMany_, line);
        insertMany_->run();
    }
    for (const Line& line : lines)
        insert(line);
}

LineRef LineStore::insert(const Line& line)
{
    Line stamped = line;
    stamped.modifDate = clock_.today();
    return {line.ref.table, LineInserter(file_, line.ref.table, schema_).insert(stamped)};
}

void LineStore::update(const Line& before, const Line& after)
{
    const Fields old = fieldsOf(before);
    Fields changed = fieldsOf(after);
    std::erase_if(changed, [&](const auto& field) { return std::ranges::count(old, field) > 0; });
    QString assignments = u"modifDate = ?"_s;
    for (const auto& [name, value] : changed)
        assignments += u", %1 = ?"_s.arg(name);
    Statement update = file_.query(
        u"UPDATE %1 SET %2 WHERE id = ?"_s.arg(tableIn(schema_, before.ref.table), assignments), clock_.today());
    for (const auto& [name, value] : changed)
        update.append(value);
    update.append(before.ref.id);
    if (update.run() == 0)
        throw Failure(u"השורה אינה נמצאת עוד בקובץ. יש לרענן את הפקובה"_s);
}

void LineStore::remove(LineRef line)
{
    file_.exec(u"DELETE FROM %1 WHERE id = ?"_s.arg(tableIn(schema_, line.table)), line.id);
}

} // namespace pekova
