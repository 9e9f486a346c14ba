#pragma once

#include <QStringList>

namespace pekova {

/// The numbers are the currencies' places in currencyNames, and are passed to other programs.
enum class Currency {
    Shekel,
    UsDollar,
    Euro,
    EnglishPound,
    JapaneseYen,
    SwissFranc,
    SwedishKrona,
    NorwegianKrone,
    DanishKrone,
    CanadianDollar,
    AustralianDollar,
    SouthAfricanRand,
    JordanianDinar,
    LebanesePound,
    EgyptianPound,
};

const QStringList& currencyNames();
QString currencyName(Currency currency);
/// A name that is not in the list, letter for letter, is the shekel.
Currency getCurrencyIndex(const QString& name);

} // namespace pekova
