#include "classification/ui/ClassificationWindows.h"

#include "classification/ui/MappingDialog.h"
#include "classification/ui/SyncDifferencesDialog.h"

#include <QComboBox>

namespace pekova {

namespace {

/// 650 and 3000 twips.
constexpr int numberWidth = 43;
constexpr int nameWidth = 200;
constexpr int kindWidth = 200;

enum KindColumn { LocalKind, TargetKind };
enum TypeColumn {
    LocalCategoryNum,
    LocalCategory,
    LocalTypeNum,
    LocalType,
    TargetCategoryNum,
    TargetCategory,
    TargetTypeNum,
    TargetType
};

std::optional<int> chosenNumber(const QComboBox* box)
{
    return box->currentIndex() < 0 ? std::nullopt : std::optional(box->currentData().toInt());
}

QString numberText(std::optional<int> number)
{
    return number ? QString::number(*number) : QString();
}

void addKindRow(MappingDialog& dialog, KindMatch& match, const Classification& target)
{
    const Side side = match.local.id.side;
    const int row = dialog.addRow();
    dialog.setText(row, LocalKind, match.local.id.shown() + u", "_s + match.local.name, side);
    QComboBox* box = dialog.addChoice(row, TargetKind, u"cmbKind"_s);
    // The target's kinds are offered as its file stores them, sign first.
    for (const KindRecord& kind : target.kinds) {
        if (kind.id.side == side)
            box->addItem(kind.id.stored() + u", "_s + kind.name, kind.id.number);
    }
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [&match, box, side] {
        match.target = Kind{side, box->currentData().toInt()};
    });
}

void addTypeRow(MappingDialog& dialog, TypeMatch& match, const Classification& target)
{
    const Side side = match.local.side;
    const int row = dialog.addRow();
    dialog.setText(row, LocalCategoryNum, numberText(match.localCategory.num), side);
    dialog.setText(row, LocalCategory, match.localCategory.name, side);
    dialog.setText(row, LocalTypeNum, numberText(match.local.num), side);
    dialog.setText(row, LocalType, match.local.name, side);
    QComboBox* categories = dialog.addChoice(row, TargetCategory, u"cmbCategory"_s);
    QComboBox* types = dialog.addChoice(row, TargetType, u"cmbType"_s);
    for (const TypeCategory& category : target.categories) {
        if (category.side == side)
            categories->addItem(category.name, category.num);
    }
    types->setEnabled(false);

    const TypeMatch proposed = match;
    QObject::connect(types, &QComboBox::currentIndexChanged, &dialog, [&dialog, &match, types, row] {
        match.targetType = chosenNumber(types);
        dialog.setText(row, TargetTypeNum, numberText(match.targetType));
    });
    QObject::connect(categories, &QComboBox::currentIndexChanged, &dialog,
                     [&dialog, &match, &target, categories, types, row] {
                         match.targetCategory = chosenNumber(categories);
                         dialog.setText(row, TargetCategoryNum, numberText(match.targetCategory));
                         types->clear();
                         types->setEnabled(true);
                         for (const TypeRecord& type : target.types) {
                             if (type.categoryNum == match.targetCategory)
                                 types->addItem(type.name, type.num);
                         }
                     });
    if (proposed.targetCategory)
        categories->setCurrentIndex(categories->findData(*proposed.targetCategory));
    if (proposed.targetType)
        types->setCurrentIndex(types->findData(*proposed.targetType));
}

} // namespace

bool ClassificationWindows::matchKinds(MappingMode mode, std::vector<KindMatch>& matches, const Classification& target)
{
    const bool isCopy = mode == MappingMode::MoveOrCopy;
    MappingDialog dialog(
        parent_, prompts_, mode,
        {.name = u"frmDifferentKinds"_s,
         .title = isCopy ? u"העתקת / העברת שורות - התאמת סיווגים"_s : u"התאמת סיווגים"_s,
         .copyCaption = u"<< המשך"_s,
         .columns = {{u"סיווג מקומי"_s, kindWidth}, {isCopy ? u"סיווג יעד"_s : u"סיווג ברירת מחדל"_s, kindWidth}}});
    for (KindMatch& match : matches)
        addKindRow(dialog, match, target);
    return dialog.run();
}

bool ClassificationWindows::matchTypes(MappingMode mode, std::vector<TypeMatch>& matches, const Classification& target)
{
    const bool isCopy = mode == MappingMode::MoveOrCopy;
    const MappingDialog::Column number{{}, numberWidth};
    MappingDialog dialog(
        parent_, prompts_, mode,
        {.name = u"frmDifferentTypesCategories"_s,
         .title = isCopy ? u"העתקת / העברת שורות - התאמת קטגוריות וסוגים"_s : u"התאמת קטגוריות וסוגים"_s,
         .copyCaption = u"<< סיים ושמור"_s,
         .columns = {number,
                     {u"קטגוריה מקומית"_s, nameWidth},
                     number,
                     {u"סוג מקומי"_s, nameWidth},
                     number,
                     {isCopy ? u"קטגורית יעד"_s : u"קטגוריה ברירת מחדל"_s, nameWidth},
                     number,
                     {isCopy ? u"סוג יעד"_s : u"סוג ברירת מחדל"_s, nameWidth}},
         .scrollBarRoom = 23});
    for (TypeMatch& match : matches)
        addTypeRow(dialog, match, target);
    return dialog.run();
}

SyncChoice ClassificationWindows::askSyncChoice()
{
    return SyncDifferencesDialog::ask(parent_);
}

} // namespace pekova
