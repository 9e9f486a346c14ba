#include "classification/ui/SyncDifferencesDialog.h"

#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace pekova {

namespace {

constexpr int windowWidth = 620;

} // namespace

SyncChoice SyncDifferencesDialog::ask(QWidget* parent)
{
    SyncDifferencesDialog dialog(parent);
    return dialog.run() ? SyncChoice(dialog.options_->checkedId()) : SyncChoice::DoNothing;
}

SyncDifferencesDialog::SyncDifferencesDialog(QWidget* parent)
    : Dialog(parent, u"frmSyncDifferences"_s, u"הבדלי סוגים וסיווגים"_s), options_(new QButtonGroup(this))
{
    body()->addWidget(wrappingLabel(
        {},
        u"מערכת הפקובה זיהתה כי קובץ זה הוגדר לסנכרון סיווגים וקטגוריות עם ברירת המחדל של המחשב .\n"
        "אולם יש שוני בין הטבלאות המקומיות של הקובץ לבין הגדרות הסיווגים והקטגוריות הקיימים כברירת מחדל במחשב זה."_s));
    body()->addWidget(makeLabel(u"בחר אחת מהאפשרויות הבאות  :"_s, "heading"));
    addOption(SyncChoice::DoNothing, u"אל תעשה דבר"_s,
              u"זהו קובץ שהבאתי ממחשב אחר או שהקובץ מכיל טבלאות סיווגים וקטגוריות יחודיים לו - אל תסנכרן את הטבלאות "
              "שלו מול טבלאות ברירת המחדל של המחשב."_s,
              u"[אם אינך בטוח מה לבחור , בחר באפשרות זו] . "_s);
    addOption(SyncChoice::CopyToFile, u"העתק מהמחשב לקובץ זה"_s,
              u"שיניתי את הסיווגים והקטגוריות של ברירת המחדל (למשל עשיתי שינוי בקובץ אחר) ואני רוצה להתאים את השינויים "
              "גם לקובץ זה  - סנכרן את הסיווגים והקטגוריות בקובץ לפי ברירת המחדל של המחשב."_s);
    addOption(SyncChoice::CopyToTemplate, u"העתק מקובץ זה למחשב"_s,
              u"הקובץ שאני פותח כרגע מכיל את הסיווגים והקטגוריות שאותם אני רוצה שיהיו בברירת המחדל במחשב זה (למשל "
              "במחשב חדש ברשת או שעשו שינוי בסיווגים והקטגוריות במחשב אחר ברשת מקומית או משותפת) - העתק את טבלאות "
              "הסיווגים והקטגוריות מקובץ זה לברירת המחדל של המחשב . "_s);
    options_->button(int(SyncChoice::DoNothing))->setChecked(true);
    addOk();
    setFixedSize(windowWidth, heightForWidth(windowWidth));
}

void SyncDifferencesDialog::addOption(SyncChoice choice, const QString& heading, const QString& description,
                                      const QString& advice)
{
    auto* option = named<QRadioButton>(u"opt%1"_s.arg(int(choice)), heading);
    QFont bold = option->font();
    bold.setBold(true);
    option->setFont(bold);
    options_->addButton(option, int(choice));

    auto* card = new QFrame;
    theme::setLook(card, "card");
    auto* column = new QVBoxLayout(card);
    column->addWidget(option);
    column->addWidget(wrappingLabel({}, description, "muted"));
    if (!advice.isEmpty())
        column->addWidget(wrappingLabel({}, advice, "error"));
    body()->addWidget(card);
}

} // namespace pekova
