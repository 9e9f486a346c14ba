#include "classification/ui/RulesModel.h"

#include "core/Texts.h"
#include "widgets/Theme.h"

namespace pekova {

void RulesModel::load(Classification lists, std::vector<AutoPairRule> rules)
{
    beginResetModel();
    lists_ = std::move(lists);
    rules_ = std::move(rules);
    isKindChosen_.assign(rules_.size(), false);
    endResetModel();
}

void RulesModel::setRule(int row, const AutoPairRule& rule)
{
    rules_[size_t(row)] = rule;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void RulesModel::chooseKind(int row, Kind kind)
{
    AutoPairRule rule = rules_[size_t(row)];
    rule.gives.kind = kind;
    isKindChosen_[size_t(row)] = true;
    setRule(row, rule);
}

int RulesModel::append(const AutoPairRule& rule)
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    rules_.push_back(rule);
    isKindChosen_.push_back(false);
    endInsertRows();
    return row;
}

void RulesModel::remove(int row)
{
    beginRemoveRows({}, row, row);
    rules_.erase(rules_.begin() + row);
    isKindChosen_.erase(isKindChosen_.begin() + row);
    endRemoveRows();
}

bool RulesModel::isDuplicate(int row) const
{
    const AutoPairRule& own = rules_[size_t(row)];
    return std::ranges::any_of(rules_, [&](const AutoPairRule& other) {
        return &other != &own && other.side == own.side && other.fldText == own.fldText;
    });
}

int RulesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rules_.size());
}

int RulesModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant RulesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList titles{u"טקסט"_s, u"הכנסה"_s, u"הוצאה"_s, u"סיווג"_s, u"סוג"_s};
    return orientation == Qt::Horizontal && role == Qt::DisplayRole ? titles[section] : QVariant();
}

QVariant RulesModel::data(const QModelIndex& index, int role) const
{
    const int column = index.column();
    const bool isMark = column == IncomeColumn || column == ExpenseColumn;
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return textOf(index.row(), column);
    if (role == Qt::TextAlignmentRole && isMark)
        return int(Qt::AlignCenter);
    if (role == Qt::ForegroundRole && isMark)
        return column == IncomeColumn ? theme::income : theme::expense;
    if (role == Qt::ToolTipRole && column == KindColumn)
        return u"לחיצה כפולה לבחירת סיווג"_s;
    return {};
}

QString RulesModel::textOf(int row, int column) const
{
    const AutoPairRule& rule = rules_[size_t(row)];
    const auto& [kind, typeNum] = rule.gives;
    switch (column) {
    case TextColumn:
        return rule.fldText;
    case KindColumn:
        if (!kind)
            return {};
        return kind->shown() + (isKindChosen_[size_t(row)] ? u" "_s : QString()) +
               (lists_.hasKind(*kind) ? lists_.kindName(*kind) : u"[not found]"_s);
    case TypeColumn:
        return typeNum ? lists_.typeText(*typeNum, false) : QString();
    default:
        return (column == IncomeColumn) == (rule.side == Side::Income) ? u"◉"_s : u"○"_s;
    }
}

Qt::ItemFlags RulesModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | (index.column() == TextColumn ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

bool RulesModel::setData(const QModelIndex& index, const QVariant& value, int)
{
    const QString typed = value.toString();
    rules_[size_t(index.row())].fldText = typed.trimmed().isEmpty() ? u" "_s : fixQuotes(typed);
    emit dataChanged(index, index);
    return true;
}

} // namespace pekova
