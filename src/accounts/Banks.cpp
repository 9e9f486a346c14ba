#include "accounts/Banks.h"

namespace pekova {

const std::vector<Bank>& banks()
{
    static const std::vector<Bank> table = {
        {"poalim", "פועלים חשבונות פרטיים"},
        {"leumi", "לאומי"},
        {"discount", "דיסקונט"},
        {"mercantile", "מרכנתיל"},
        {"mizrahi", "מזרחי"},
        {"beinleumi", "בינלאומי"},
        {"otsar", "אוצר החייל"},
        {"igud", "אגוד"},
        {"massad", "מסד"},
        {"arab", "ערבי ישראלי"},
        {"poalimBusinesses", "פועלים באינטרנט לעסקים"},
        {"yahav", "יהב"},
        {"mishkeiDarom", "משקי דרום"},
        {"mishkeiEmekIsrael", "משקי עמק יזרעאל"},
        {"mishkeiGranot", "משקי גרנות"},
        {"jerusalem", "ירושלים"},
        {"mishkeiHanegev", "משקי הנגב"},
        {"mishkeiEmekBeitShean", "משקי עמק בית שאן"},
        {"mishkeiEmekHayarden", "משקי עמק הירדן"},
        {"pagy", "פאגי"},
        {"ubank", "יובנק"},
        {"hadoar", "הדואר"},
        {"hardom", "ערדום"},
        {"mishkeiHamifrats", "משקי המפרץ"},
    };
    return table;
}

} // namespace pekova
