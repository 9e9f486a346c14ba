#pragma once

#include "classification/Classification.h"
#include "support/TestLedger.h"

namespace pekova::test {

/// A file with the kinds 0 to 8, the undefined types and two categories of expenses.
class ListsTest : public ServicesTest {
protected:
    ListsTest()
    {
        keepUndefinedTypesOnly(file);
        file.addCategory(101000, "רכב");
        file.addType(101001, "דלק");
        file.addType(101002, "ביטוח");
        file.addCategory(102000, "משרד");
        file.addType(102001, "דואר");
    }

    static void keepUndefinedTypesOnly(DataFile& ledger)
    {
        ledger.exec("DELETE FROM types WHERE CategoryNum NOT IN (100000, 500000)");
        ledger.exec("DELETE FROM typesCategories WHERE CategoryNum NOT IN (100000, 500000)");
    }

    static void addRule(TestLedger& ledger, const QString& text, const QString& kind, const QString& typeNum,
                        bool isIncome = false)
    {
        ledger.addRow("autoPair",
                      {{"fldText", text}, {"isIncome", int(isIncome)}, {"kind", kind}, {"Typenum", typeNum}});
    }

    QString rows(const QString& sql) const { return file.rows(sql).join(' '); }
    QString rules() const { return rows("SELECT fldText, isIncome, kind, Typenum FROM autoPair"); }
    QString classified(const QString& table = "pekova") const
    {
        return rows("SELECT kind, TypeNum FROM " + table + " ORDER BY id");
    }

    TestLedger file;
};

} // namespace pekova::test
