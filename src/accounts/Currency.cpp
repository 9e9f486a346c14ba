#include "accounts/Currency.h"

namespace pekova {

const QStringList& currencyNames()
{
    static const QStringList names{
        "שקל",          "דולר ארה\"ב",       "אירו",        "לירה שטרלינג", "יין יפני",
        "פרנק שוויצרי", "כתר שוודי",         "כתר נורווגי", "כתר דני",      "דולר קנדי",
        "דולר אוסטרלי", "ראנד דרום אפריקאי", "דינר ירדני",  "פאונד לבנוני", "פאונד מצרי",
    };
    return names;
}

QString currencyName(Currency currency)
{
    return currencyNames().at(int(currency));
}

Currency getCurrencyIndex(const QString& name)
{
    const qsizetype index = currencyNames().indexOf(name);
    return index < 0 ? Currency::Shekel : Currency(index);
}

} // namespace pekova
