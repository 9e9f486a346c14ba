#include "classification/ui/ClassificationWindows.h"

#include "classification/ui/MappingDialog.h"
#include "classification/ui/SyncDifferencesDialog.h"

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

QString numberText(std::optional<int> number)
{
    return number ? QString::number(*number) : QString();
}

void addKindChoice(MappingDialog& dialog, std::vector<KindMatch>& matches, const Classification& target)
{
    // Plain, as the window gives its kinds no colour; only type rows take their side's colours.
    for (const KindMatch& match : matches)
        dialog.setText(dialog.addRow(), LocalKind, match.local.id.shown() + u", "_s + match.local.name);
    dialog.addChoice(TargetKind,
                     {.name = u"cmbKind"_s,
                      .items =
                          [&](int row) {
                              // The target's kinds are offered as its file stores them, sign first.
                              std::vector<MappingDialog::Item> items;
                              for (const KindRecord& kind : target.kinds) {
                                  if (kind.id.side == matches[size_t(row)].local.id.side)
                                      items.push_back({kind.id.stored() + u", "_s + kind.name, kind.id.number});
                              }
                              return std::optional(items);
                          },
                      .choose =
                          [&](int row, const MappingDialog::Item& chosen) {
                              KindMatch& match = matches[size_t(row)];
                              match.target = Kind{match.local.id.side, chosen.number};
                              dialog.setText(row, TargetKind, chosen.text);
                          }});
}

void addTypeChoices(MappingDialog& dialog, std::vector<TypeMatch>& matches, const Classification& target)
{
    for (const TypeMatch& match : matches) {
        const Side side = match.local.side;
        const int row = dialog.addRow();
        dialog.setText(row, LocalCategoryNum, numberText(match.localCategory.num), side);
        dialog.setText(row, LocalCategory, match.localCategory.name, side);
        dialog.setText(row, LocalTypeNum, numberText(match.local.num), side);
        dialog.setText(row, LocalType, match.local.name, side);
        dialog.setText(row, TargetCategoryNum, numberText(match.targetCategory));
        dialog.setText(row, TargetTypeNum, numberText(match.targetType));
        for (const TypeCategory& category : target.categories) {
            if (category.num == match.targetCategory)
                dialog.setText(row, TargetCategory, category.name);
        }
        for (const TypeRecord& type : target.types) {
            if (type.num == match.targetType)
                dialog.setText(row, TargetType, type.name);
        }
    }
    dialog.addChoice(TargetCategory,
                     {.name = u"cmbCategory"_s,
                      .items =
                          [&](int row) {
                              std::vector<MappingDialog::Item> items;
                              for (const TypeCategory& category : target.categories) {
                                  if (category.side == matches[size_t(row)].local.side)
                                      items.push_back({category.name, category.num});
                              }
                              return std::optional(items);
                          },
                      .choose =
                          [&](int row, const MappingDialog::Item& chosen) {
                              TypeMatch& match = matches[size_t(row)];
                              // One whose number begins otherwise than the local category's stands for the first of
                              // its name that begins alike, or else for none, which offers no types.
                              const bool isAlike = QString::number(chosen.number).front() ==
                                                   QString::number(match.localCategory.num).front();
                              match.targetCategory =
                                  isAlike
                                      ? chosen.number
                                      : targetCategoryNamed(chosen.text, match.localCategory.num, target).value_or(-1);
                              match.targetType.reset();
                              dialog.setText(row, TargetCategoryNum, numberText(match.targetCategory));
                              dialog.setText(row, TargetCategory, chosen.text);
                              dialog.setText(row, TargetTypeNum, {});
                              dialog.setText(row, TargetType, {});
                          }});
    dialog.addChoice(TargetType, {.name = u"cmbType"_s,
                                  .items = [&](int row) -> std::optional<std::vector<MappingDialog::Item>> {
                                      // Only once the row has its category.
                                      if (dialog.text(row, TargetCategory).isEmpty())
                                          return std::nullopt;
                                      std::vector<MappingDialog::Item> items;
                                      for (const TypeRecord& type : target.types) {
                                          if (type.categoryNum == matches[size_t(row)].targetCategory)
                                              items.push_back({type.name, type.num});
                                      }
                                      return items;
                                  },
                                  .choose =
                                      [&](int row, const MappingDialog::Item& chosen) {
                                          matches[size_t(row)].targetType = chosen.number;
                                          dialog.setText(row, TargetTypeNum, numberText(chosen.number));
                                          dialog.setText(row, TargetType, chosen.text);
                                      }});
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
         .columns = {{u"סיווג מקומי"_s, kindWidth}, {isCopy ? u"סיווג יעד"_s : u"סיווג ברירת מחדל"_s, kindWidth}},
         // 7410 twips wide, 2200 higher than the grid; buttons of 1980 and 1740.
         .width = 494,
         .heightBesideGrid = 147,
         .saveWidth = 132,
         .cancelWidth = 116});
    addKindChoice(dialog, matches, target);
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
         .scrollBarRoom = 23,
         // 2200 twips higher than the grid.
         .heightBesideGrid = 147});
    addTypeChoices(dialog, matches, target);
    return dialog.run();
}

SyncChoice ClassificationWindows::askSyncChoice()
{
    return SyncDifferencesDialog::ask(parent_);
}

} // namespace pekova
