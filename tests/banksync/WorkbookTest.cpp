#include "banksync/BankWorkbook.h"
#include "import/ImportDefinition.h"
#include "support/TestServices.h"
#include "workbook/TypedInput.h"

namespace pekova::test {

namespace {

class BankWorkbookTest : public ServicesTest {
protected:
    BankWorkbookTest()
    {
        mapping.fldDate.number = 1;
        mapping.income.column.number = 2;
        mapping.expense.column.number = 3;
        mapping.fldAccount.number = 4;
    }

    /// Income, expense and balance of each row.
    QString read(const QStringList& sheet)
    {
        CellRows cells;
        for (const QString& row : sheet) {
            cells.emplace_back();
            for (const QString& text : row.split(u'|'))
                cells.back().push_back(typedCell(text));
        }
        QStringList texts;
        for (const BankRow& row : readBankRows(cells, mapping, prompts).value_or(BankRows()))
            texts << u"%1 %2 %3"_s.arg(row.in).arg(row.out).arg(row.balance);
        return texts.join(u'|');
    }

    ImportDefinition mapping;
};

TEST_F(BankWorkbookTest, OneBalanceIsReadAndTheRowsEndAtAnEmptyDate)
{
    mapping.expense.isInverted = true;
    EXPECT_EQ(read({"01/03/2024|5||500", "02/03/2024|abc|-20|7", "|1", "03/03/2024|1"}), "5 0 500|0 20 480");
    EXPECT_EQ(read({"01/03/2024|5||", "02/03/2024|1||7"}), "5 0 5|1 0 6");

    mapping.expense.column = mapping.income.column;
    mapping.negativeValField = NegativeValues::AreIncomes;
    mapping.calculateBalanceFromEnd = true;
    EXPECT_EQ(read({"01/03/2024|100||1", "02/03/2024|-40||1000"}), "0 100 960|40 0 1000");
}

TEST_F(BankWorkbookTest, ReferencesAndDescriptionsAreCutAndTheirApostrophesBecomeBackQuotes)
{
    mapping.fldConfirm.number = 5;
    mapping.fldDetail.number = 6;
    CellRows cells{{typedCell("01/03/2024"),
                    typedCell("5"),
                    {},
                    typedCell("500"),
                    SheetCell::ofText(u"  ג'  "_s),
                    SheetCell::ofText(u" דמי ניהול'"_s + QString(50, u'x'))}};
    const auto rows = readBankRows(cells, mapping, prompts);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->front().confirm, u"ג`"_s);
    EXPECT_EQ(rows->front().description, (u" דמי ניהול`"_s + QString(50, u'x')).left(48));
}

TEST_F(BankWorkbookTest, AWorkbookWithoutDatesIsRefused)
{
    prompts.expect("נתונים שאינם תאריכים");
    EXPECT_EQ(read({"01/03/2024|5", "abc|5"}), "");
    prompts.expect("נמצא ריק");
    EXPECT_EQ(read({}), "");
}

} // namespace

} // namespace pekova::test
