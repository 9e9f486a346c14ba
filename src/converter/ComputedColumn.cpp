#include "converter/ComputedColumn.h"

#include <QStringList>

namespace pekova {
namespace {

const QString segmentSeparator = u" || "_s;
/// In the order of ComputedType.
const QStringList typeWords{QString(), u"date"_s, u"text"_s, u"number"_s};

QString markerOf(int index)
{
    return u" |%1 "_s.arg(index + 1);
}

ComputedColumn parseSegment(const QString& text, int index)
{
    const auto start = text.indexOf(markerOf(index));
    if (start < 0)
        return {};
    const QStringList pieces = text.sliced(start).section(segmentSeparator, 0, 0).split(markerOf(index));
    const auto type = typeWords.indexOf(pieces.value(3));
    return {pieces.value(1), pieces.value(2), type < 0 ? ComputedType::None : static_cast<ComputedType>(type)};
}

} // namespace

QString formulaSegment(const ComputedColumns& columns, int index)
{
    const ComputedColumn& column = columns.at(index);
    if (column.isEmpty())
        return {};
    return QStringList{QString(), column.formula, column.fieldName, typeWords[static_cast<int>(column.type)]}.join(
        markerOf(index));
}

QString formulaCellText(const ComputedColumns& columns)
{
    QStringList segments{formulaSegment(columns, 0), formulaSegment(columns, 1)};
    segments.removeAll(QString());
    return segments.join(segmentSeparator);
}

ComputedColumns parseFormulaCell(const QString& text)
{
    return {parseSegment(text, 0), parseSegment(text, 1)};
}

} // namespace pekova
