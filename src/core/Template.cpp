#include "core/Template.h"

#include "core/DataFile.h"
#include "core/Schema.h"
#include "platform/DurableFiles.h"
#include "platform/Folders.h"
#include "platform/Marker.h"

namespace pekova {
namespace {

struct Category {
    const char* name;
    std::vector<const char*> types;
};

/// The lists of one side. A kind's number and a category's thousand are their places here.
struct SideLists {
    QChar sign;
    int inOut;
    int firstCategory;
    std::vector<const char*> kinds;
    std::vector<Category> categories;
};

SideLists incomeLists()
{
    return {u'+',
            1,
            500'000,
            {"הכנסה כללית", "מזומן", "שיקים לגבייה", "העברה בנקאית", "זיכוי כרטיסי אשראי", "חשבוניות לקוחות",
             "הוראת קבע נכנסת", "קבלת הלוואה", "הכנסה צפויה"},
            {{"הכנסות כלליות", {"הכנסות לא מוגדר"}},
             {"הכנסות מהעסק", {"מכירות", "שירותים", "מקדמות מלקוחות"}},
             {"הכנסות הבית", {"משכורת", "קצבאות", "דמי שכירות"}},
             {"הכנסות מימון", {"הלוואות שהתקבלו", "ריבית ופיקדונות", "החזרי מס", "העברה מחשבון אחר"}}}};
}

SideLists expenseLists()
{
    return {u'-',
            2,
            100'000,
            {"הוצאה כללית", "מזומן", "שיקים לפירעון", "העברה בנקאית", "חיוב כרטיסי אשראי", "חשבוניות ספקים",
             "הוראת קבע", "החזר הלוואה", "הוצאה צפויה"},
            {{"הוצאות כלליות", {"הוצאות לא מוגדר"}},
             {"מבנה ואחזקה", {"שכירות", "ארנונה", "חשמל", "מים", "טלפון ואינטרנט", "תיקונים"}},
             {"ספקים", {"סחורה וחומרים", "ציוד", "פרסום", "שירותים מקצועיים"}},
             {"שכר", {"משכורות", "פנסיה וגמל"}},
             {"מסים", {"מס ערך מוסף", "מס הכנסה", "ביטוח לאומי"}},
             {"רכב ונסיעות", {"דלק", "אחזקת רכב", "תחבורה ציבורית"}},
             {"הוצאות מימון", {"עמלות וריבית", "החזרי הלוואות", "משכנתא", "ביטוחים", "העברה לחשבון אחר"}},
             {"משק בית", {"מזון", "בריאות", "חינוך", "ביגוד", "פנאי"}}}};
}

void insertLists(DataFile& file, const SideLists& side)
{
    constexpr int categoryStep = 1000;
    for (int number = 0; const char* name : side.kinds)
        file.exec(u"INSERT INTO category (id, category) VALUES (?, ?)"_s, side.sign + QString::number(number++), name);
    for (int number = side.firstCategory; const Category& category : side.categories) {
        file.exec(u"INSERT INTO typesCategories (CategoryNum, CategoryName, InOut) VALUES (?, ?, ?)"_s, number,
                  category.name, side.inOut);
        for (int typeNum = number; const char* name : category.types)
            file.exec(u"INSERT INTO types (TypeNum, TypeName, CategoryNum) VALUES (?, ?, ?)"_s, ++typeNum, name,
                      number);
        number += categoryStep;
    }
}

void writeTemplate(const QString& path, QDate today)
{
    QFile::remove(path);
    DataFile file(path, DataFile::Access::Create);
    Savepoint change(file);
    initialiseDataFile(file);
    file.exec(u"INSERT INTO pekova (kind, date, origDate, modifDate, confirm, detail, [in], out, zee, relate, TypeNum, "
              "UniqueID) VALUES ('+0', ?1, ?1, ?1, ' ', 'יתרה התחלתית', 0, 0, 'ZZZZZZZZZZ', 0, 500001, ' ')"_s,
              today);
    change.commit();
}

} // namespace

QString templatePath(QDate today)
{
    const QString path = folders::userData() + u"/empty.qdlx"_s;
    const Marker turn(u"generating "_s + path, Marker::Sharing::OneAtATime);
    if (!QFile::exists(path)) {
        const QString draft = path + u".new"_s;
        writeTemplate(draft, today);
        moveOver(draft, path);
    }
    return path;
}

void initialiseDataFile(DataFile& file)
{
    Savepoint change(file);
    completeSchema(file);
    file.exec(u"INSERT INTO defaults (VersionNum, Currency, Credit) VALUES (?, 'שקל', 0)"_s, currentSchemaVersion);
    insertLists(file, incomeLists());
    insertLists(file, expenseLists());
    change.commit();
}

} // namespace pekova
