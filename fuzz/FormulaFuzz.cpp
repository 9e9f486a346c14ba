// Formulas as reports and array files give them: parsed, written back, moved by an inserted row and recalculated.

#include "FuzzInput.h"

#include "platform/Failure.h"
#include "workbook/Formula.h"
#include "workbook/FormulaEvaluator.h"

namespace {

using namespace pekova;

/// Numbers, texts, a truth, a date and empty cells, with the formula in two of them.
CellRows sheetWith(const std::shared_ptr<const Formula>& formula, CellPlace host, CellPlace copy)
{
    CellRows rows(6, std::vector<SheetCell>(6));
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 6; ++column)
            if ((row + column) % 3 == 0)
                rows[row][column].value = row * 10.5 - column;
            else if ((row + column) % 3 == 1)
                rows[row][column].value = QString(u"ש%1"_s).arg(row);
    rows[5][0].value = true;
    rows[0][5] = {45000.0, u"dd/mm/yyyy"_s};
    for (const CellPlace place : {host, copy})
        rows[place.row][place.column].formula = formula;
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(fuzz::bytesOf(data, size));
    constexpr CellPlace host{2, 3};
    std::shared_ptr<const Formula> formula;
    try {
        formula = std::make_shared<const Formula>(text, host);
    } catch (const Failure&) {
        return 0;
    }
    const QString written = formula->text(host);
    try {
        fuzz::require(Formula(written, host).text(host) == written, "a written formula reads back as itself");
    } catch (const Failure&) {
        fuzz::require(false, "a written formula can be read");
    }
    try {
        Formula(formula->withRowInserted(1, host).text({host.row + 1, host.column}), {host.row + 1, host.column});
    } catch (const Failure&) {
    }
    CellRows rows = sheetWith(formula, host, {4, 4});
    try {
        recalculate(rows, QDate(2026, 6, 15));
    } catch (const Failure&) {
    }
    return 0;
}
