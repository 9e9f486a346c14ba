#include "view/Find.h"

#include "classification/Kind.h"
#include "core/Amounts.h"
#include "core/Dates.h"
#include "platform/Trace.h"

#include <QHash>
#include <QLocale>

namespace pekova {
namespace {

using Content = SearchedColumn::Content;
using RowTest = std::function<bool(int row)>;

const QString findTitle = u"חיפוש"_s;
/// How many rows ahead of the search their texts are fetched: far enough for the memory to answer in time.
constexpr int fetchDistance = 8;
/// Of one column in one search: the days of twenty years, and a table small enough to stay in the processor's cache.
constexpr qsizetype mostKnownValues = 8192;

struct ColumnTest {
    int column;
    RowTest matches;
};

QString signFirst(const QString& kindText)
{
    const auto kind = Kind::parse(kindText);
    return kind ? kind->stored() : kindText;
}

/// 1,234.50 becomes 1234.5, and 20.00- becomes -20.
QString plainNumber(QString text)
{
    text.remove(u',');
    const bool isNegative = text.endsWith(u'-');
    text.chop(isNegative);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        text.chop(text.endsWith(u'.'));
    }
    return isNegative ? text.prepend(u'-') : text;
}

/// Spares writing out every date and amount of a long ledger in order to look for a word in them.
bool mayOccurIn(Content content, const QString& text)
{
    const auto consistsOf = [&](QStringView marks) {
        return std::ranges::all_of(text, [&](QChar each) { return each.isDigit() || marks.contains(each); });
    };
    if (content == Content::Weekday)
        return text.size() <= 1;
    if (content == Content::Kind)
        return consistsOf(u"+-");
    return content == Content::Date ? consistsOf(u"/") : content != Content::Amount || consistsOf(u",.-");
}

/// Kinds, dates, amounts and types repeat from line to line, and writing them out is most of a search's work. Amounts
/// can also differ on every line, where a table of them all would cost more than it saves.
RowTest oncePerValue(const SearchedGrid& grid, const SearchedColumn& column, RowTest matches)
{
    if (column.content == Content::Text)
        return matches;
    return [&grid, index = column.index, matches, known = QHash<qint64, bool>()](int row) mutable {
        const qint64 key = grid.valueKey({row, index});
        if (const auto found = known.constFind(key); found != known.cend())
            return *found;
        const bool isMatch = matches(row);
        if (known.size() < mostKnownValues)
            known.insert(key, isMatch);
        return isMatch;
    };
}

std::vector<ColumnTest> containmentTests(const SearchedGrid& grid, const QString& text)
{
    const auto number = parseAmount(text);
    std::vector<ColumnTest> tests;
    for (const SearchedColumn& column : grid.columns()) {
        const bool isNumeric = number && column.content == Content::Amount;
        const QString sought = isNumeric ? QString::number(*number, 'f', QLocale::FloatingPointShortest) : text;
        const auto matches = [=, &grid](int row) {
            const GridPlace place{row, column.index};
            if (isNumeric)
                return plainNumber(grid.text(place)).contains(sought);
            if (column.content == Content::Kind)
                return signFirst(grid.text(place)).contains(sought);
            return grid.contains(place, sought);
        };
        if (mayOccurIn(column.content, sought))
            tests.push_back({column.index, oncePerValue(grid, column, matches)});
    }
    return tests;
}

/// As a date is typed: a day and a month alone are of the year given, when one is.
OptionalDate typedDate(const QString& text, int year)
{
    const auto date = parseDate(text);
    return date || year == 0 ? date : parseDate(text + u'/' + QString::number(year));
}

/// Whether a cell is the same number or the same date as the text; none when the text is neither.
std::function<bool(const QString&)> sameValue(const QString& text, int year = 0)
{
    const auto number = parseAmount(text);
    const auto date = typedDate(text, year);
    if (!number && !date)
        return {};
    return [=](const QString& cell) {
        return (number && parseAmount(cell) == number) || (date && parseDate(cell) == date);
    };
}

/// The cell holds the text, or is the same number or the same date.
std::function<bool(const QString&)> isFindMatch(const QString& text)
{
    return [text, isSame = sameValue(text)](const QString& cell) {
        return cell.contains(text) || (isSame && isSame(cell));
    };
}

RowTest valueTest(const SearchedGrid& grid, const FindQuery& query)
{
    const int column = query.column->index;
    if (query.column->content == Content::Type)
        return [&grid, type = query.typeNum](int row) { return type && grid.typeNum(row) == type; };
    if (query.column->content == Content::Kind)
        return [&grid, column, text = query.text](int row) {
            return signFirst(grid.text({row, column})).contains(text);
        };
    return oncePerValue(grid, *query.column,
                        [&grid, column, text = query.text, isSame = sameValue(query.text, query.year)](int row) {
                            const GridPlace place{row, column};
                            return grid.contains(place, text) || (isSame && isSame(grid.text(place)));
                        });
}

/// Walks the cells of a grid, row by row.
class Scanner {
public:
    Scanner(const SearchedGrid& grid, const FindQuery& query, Direction direction)
        : Scanner(grid,
                  query.column ? std::vector<ColumnTest>{{query.column->index, valueTest(grid, query)}}
                               : containmentTests(grid, query.text),
                  query.column && query.isOnlyBelowReset, direction)
    {}

    Scanner(const SearchedGrid& grid, std::vector<ColumnTest> tests, bool isOnlyBelowReset, Direction direction)
        : grid_(grid), tests_(std::move(tests)), step_(static_cast<int>(direction)), rows_(grid.rowCount()),
          isOnlyBelowReset_(isOnlyBelowReset && rows_ > 1)
    {
        if (direction == Direction::Backward)
            std::ranges::reverse(tests_);
    }

    /// Says so when the reset line leaves no row to search.
    bool refusesRows(Prompts& prompts) const
    {
        for (int row = rows_ - 1; row >= 0; --row) {
            if (takes(row))
                return false;
        }
        if (isOnlyBelowReset_)
            prompts.warn(u"השורות המופיעות במסך הן מעל שורת האיפוס"_s);
        return isOnlyBelowReset_;
    }

    std::optional<GridPlace> firstAfter(GridPlace start) const
    {
        for (const ColumnTest& test : tests_) {
            if ((test.column - start.column) * step_ > 0 && takes(start.row) && test.matches(start.row))
                return GridPlace{start.row, test.column};
        }
        return firstIn(std::min(start.row, rows_) + step_, step_ > 0 ? rows_ - 1 : 0);
    }

    /// From the other end of the grid.
    std::optional<GridPlace> firstUpTo(int lastRow) const { return firstIn(step_ > 0 ? 0 : rows_ - 1, lastRow); }

private:
    bool takes(int row) const
    {
        return row >= 0 && row < rows_ && grid_.holdsLine(row) && (!isOnlyBelowReset_ || grid_.isBelowReset(row));
    }

    std::optional<GridPlace> firstIn(int firstRow, int lastRow) const
    {
        for (int row = firstRow; (lastRow - row) * step_ >= 0; row += step_) {
            grid_.fetchAhead(row + fetchDistance * step_);
            if (!takes(row))
                continue;
            for (const ColumnTest& test : tests_) {
                if (test.matches(row))
                    return GridPlace{row, test.column};
            }
        }
        return {};
    }

    const SearchedGrid& grid_;
    std::vector<ColumnTest> tests_;
    const int step_;
    const int rows_;
    const bool isOnlyBelowReset_;
};

bool goesOnFromOtherEnd(Prompts& prompts, Direction direction)
{
    return prompts.show({.text = direction == Direction::Forward
                                     ? u"החיפוש הגיע לשורה האחרונה. האם ברצונך להמשיך מהשורה הראשונה?"_s
                                     : u"החיפוש הגיע לשורה הראשונה. האם ברצונך להמשיך מהשורה האחרונה?"_s,
                         .icon = Message::Icon::Question,
                         .buttons = Message::Buttons::OkCancel,
                         .title = findTitle}) == Answer::Ok;
}

QString whatAndWhere(const SearchedGrid& grid, const FindQuery& query, const QString& sought)
{
    const QString column = query.column ? u" בטור ה"_s + query.column->title : QString();
    return u'"' + sought + u'"' + column + u" ב"_s + grid.name();
}

/// A search of every column compares a number with the amounts as a plain number, and says that it sought that.
QString soughtText(const SearchedGrid& grid, const FindQuery& query)
{
    const auto number = parseAmount(query.text);
    const auto columns = grid.columns();
    const bool hasAmounts =
        std::ranges::any_of(columns, [](const SearchedColumn& column) { return column.content == Content::Amount; });
    if (query.column || !number || !hasAmounts || grid.rowCount() == 0)
        return query.text;
    return QString::number(*number, 'f', QLocale::FloatingPointShortest);
}

} // namespace

FindResult findNext(SearchedGrid& grid, Prompts& prompts, const FindQuery& query, GridPlace after, Direction direction)
{
    const Trace trace("doFind");
    const Scanner scanner(grid, query, direction);
    if (scanner.refusesRows(prompts))
        return FindResult::NotFound;
    auto found = scanner.firstAfter({after.row, query.column ? query.column->index : after.column});
    if (!found && grid.rowCount() > 0) {
        if (!goesOnFromOtherEnd(prompts, direction))
            return FindResult::Cancelled;
        found = scanner.firstUpTo(after.row);
    }
    if (!found)
        prompts.show({.text = u"לא נמצא הטקסט "_s + whatAndWhere(grid, query, soughtText(grid, query)),
                      .icon = Message::Icon::Warning,
                      .title = findTitle});
    return found && grid.moveTo(*found) ? FindResult::Found : FindResult::NotFound;
}

void goToNextMatch(SearchedGrid& grid, const FindQuery& query)
{
    const Scanner scanner(grid, query, Direction::Forward);
    const int row = grid.cursor().row;
    auto found = scanner.firstAfter({row, query.column->index});
    if (found || (found = scanner.firstUpTo(row)))
        grid.moveTo(*found);
}

bool findMatch(SearchedGrid& grid, Prompts& prompts, const MatchQuery& match, int afterRow, Direction direction)
{
    const Trace trace("specialFind");
    const int column = toInt(match.column);
    const bool isConfirm = match.column == LedgerColumn::Confirm;
    const FindQuery query{isConfirm ? match.text.right(match.confirmDigits) : match.text, searchedColumn(match.column)};
    RowTest matches = valueTest(grid, query);
    if (isConfirm) {
        matches = [&, endsAlike = isFindMatch(query.text)](int row) {
            return endsAlike(grid.text({row, column}).right(query.text.size()));
        };
    }
    const Scanner scanner(grid, {{column, [&](int row) { return !grid.isLinked(row) && matches(row); }}}, true,
                          direction);
    if (scanner.refusesRows(prompts))
        return false;
    if (const auto found = scanner.firstAfter({afterRow, column}))
        return grid.moveTo(*found);
    prompts.show({.text = u"לא נמצאה התאמה ל- "_s + whatAndWhere(grid, query, query.text),
                  .icon = Message::Icon::Warning,
                  .title = u"חיפוש התאמה"_s});
    return false;
}

} // namespace pekova
