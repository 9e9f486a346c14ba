#include "banksync/BankAccount.h"

#include "accounts/Banks.h"
#include "core/FileDefaults.h"

namespace pekova {

BankAccount BankAccount::load(const DataFile& file)
{
    const auto text = [&](const QString& column) {
        const QString value = fileDefault<QString>(file, column).value_or(QString()).trimmed();
        return value.isEmpty() ? none : value;
    };
    const int bank = fileDefault<int>(file, "iBank").value_or(0) - 1;
    return {bank, text("AccountNum"), text("currencyAccount"), text("company"), bank + 1 == storedDemoBank};
}

void BankAccount::save(DataFile& file) const
{
    if (!isDemo)
        file.exec(u"UPDATE defaults SET iBank = ?, AccountNum = ?, currencyAccount = ?, company = ?"_s, iBank + 1,
                  accountNum, currencyAccount, company);
}

bool BankAccount::isListedBank() const
{
    return iBank >= 0 && iBank < std::ssize(banks());
}

QString BankAccount::bankKey() const
{
    return isListedBank() ? banks()[iBank].key : QString();
}

QString BankAccount::caption() const
{
    if (iBank == noBank)
        return {};
    return u"   תנועות בנק בפועל - "_s + (isListedBank() ? banks()[iBank].name : QString()) +
           (isBound() ? u' ' + accountNum : QString());
}

} // namespace pekova
