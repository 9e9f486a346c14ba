#include "classification/ui/Editors.h"

#include "classification/KindsDraft.h"
#include "classification/TypesDraft.h"
#include "classification/ui/AutoPairEditor.h"
#include "classification/ui/ClassificationWindows.h"
#include "classification/ui/ListEditor.h"

namespace pekova {
namespace {

ListEditor::Replacement showKindsEditor(QWidget* parent, const EditorContext& context)
{
    KindsDraft draft;
    ListEditor editor(parent, context, draft,
                      {.name = u"frmEditKinds"_s,
                       .title = u"עריכת סיווגים"_s,
                       .columns = {{31, 4}, {180, 25}, {36, 5}, {31, 5}, {96, 10}, {0, 0}},
                       .size = {980, 600},
                       .importName = u"cmdImportKindsFromFile"_s,
                       .importCaption = u"יבוא סיווגים  מקובץ"_s,
                       .printTitle = u"רשימת סיווגים"_s,
                       .updateDefaultQuestion = u" ? האם לעדכן בברירת מחדל את הסיווגים "_s,
                       .setAsDefaultQuestion = u"האם אתה בטוח שברצונך לשמור את הסיווגים לתוך קובץ ברירת המחדל?"_s});
    const auto addPair = [&] { editor.startNaming(Side::Income, draft.addPair()); };
    editor.setInsertCommand(addPair);
    editor.addCommand(u"cmdAdd"_s, u"הוספת סיווג"_s, u"add"_s, addPair);
    // A pair goes whole, and the cursor comes back to the first column.
    editor.addCommand(u"cmdDel"_s, u"מחיקת סיווג"_s, u"delete"_s, [&] { editor.removeCurrent(Side::Income); });
    return editor.runUntilClosed();
}

ListEditor::Replacement showTypesEditor(QWidget* parent, const EditorContext& context)
{
    TypesDraft draft;
    ListEditor editor(
        parent, context, draft,
        // The code column is wider than laid out, so that a category's number in bold is not cut short.
        {.name = u"frmEditTypes"_s,
         .title = u"עריכת סוגים"_s,
         .columns = {{70, 8}, {180, 28}, {36, 6}, {31, 6}},
         .size = {760, 660},
         .importName = u"cmdImportTypesFromFile"_s,
         .importCaption = u"יבוא סוגים מקובץ"_s,
         .printTitle = u"רשימת סוגים"_s,
         .updateDefaultQuestion = u" ? האם לעדכן בברירת מחדל את הקטגוריות והסוגים "_s,
         .setAsDefaultQuestion = u"האם אתה בטוח שברצונך לשמור את הקטגוריות והסוגים לתוך קובץ ברירת המחדל?"_s});
    const auto nameOrRefuse = [&](std::optional<int> row, const QString& refusal) {
        row ? editor.startNaming(editor.currentSide(), *row) : context.services.prompts.warn(refusal);
    };
    editor.addCommand(u"cmdAddCategory"_s, u"הוספת קטגוריה"_s, u"create_new_folder"_s, [&] {
        nameOrRefuse(draft.addCategory(editor.currentSide()), u"לא ניתן להוסיף קטגוריה: לא נותר לה מספר פנוי"_s);
    });
    editor.addCommand(u"cmdAddType"_s, u"הוספת סוג"_s, u"add"_s, [&] {
        nameOrRefuse(draft.addType(editor.currentSide(), editor.currentRow()),
                     u"לא ניתן להוסיף סוג: לא נותר לו מספר פנוי בקטגוריה"_s);
    });
    editor.addCommand(u"cmdDel"_s, u"מחק"_s, u"delete"_s, [&] { editor.removeCurrent(); });
    return editor.runUntilClosed();
}

/// An import or a restore closes the editor that `show` runs, replaces the lists over its parent and has the ledger
/// read; then a fresh editor opens on the new lists, until one is closed otherwise.
void editLists(QWidget* parent, const EditorContext& context, const std::function<ListEditor::Replacement()>& show)
{
    Prompts& prompts = context.services.prompts;
    while (const ListEditor::Replacement replace = show()) {
        ClassificationWindows windows(parent, prompts);
        if (guarded(prompts, [&] { replace(windows); }))
            guarded(prompts, context.refreshLedger);
    }
}

} // namespace

void editKinds(QWidget* parent, const EditorContext& context)
{
    editLists(parent, context, [&] { return showKindsEditor(parent, context); });
}

void editTypes(QWidget* parent, const EditorContext& context)
{
    editLists(parent, context, [&] { return showTypesEditor(parent, context); });
}

void editAutoPairs(QWidget* parent, const EditorContext& context, const std::optional<AutoPairRule>& newRule)
{
    AutoPairEditor(parent, context, newRule).run();
}

} // namespace pekova
