#pragma once

#include <QtGlobal>

/// The records of an Excel 97-2003 workbook stream.
namespace pekova::biff {

enum class Record : quint16 {
    Formula = 0x0006,
    Selection = 0x001D,
    EndOfFile = 0x000A,
    Date1904 = 0x0022,
    FilePass = 0x002F,
    Font = 0x0031,
    Continue = 0x003C,
    Window1 = 0x003D,
    Pane = 0x0041,
    CodePage = 0x0042,
    ColumnInfo = 0x007D,
    BoundSheet = 0x0085,
    Palette = 0x0092,
    MultipleRk = 0x00BD,
    CellFormat = 0x00E0,
    MergedCells = 0x00E5,
    SharedStrings = 0x00FC,
    SharedLabel = 0x00FD,
    QueryTable = 0x01AD,
    ConditionalArea = 0x01B0,
    Condition = 0x01B1,
    Dimensions = 0x0200,
    Blank = 0x0201,
    Number = 0x0203,
    Label = 0x0204,
    BoolOrError = 0x0205,
    FormulaText = 0x0207,
    Window2 = 0x023E,
    Rk = 0x027E,
    Style = 0x0293,
    NumberFormat = 0x041E,
    BeginOfFile = 0x0809
};

/// What a formula's saved result is, when it is not a number.
enum class ResultKind : quint8 { Text, Bool, Error, EmptyText };

constexpr int mostRows = 65536;
constexpr int mostColumns = 256;
constexpr quint16 version8 = 0x0600;
constexpr quint16 notANumber = 0xFFFF;
constexpr int headerSize = 4;
constexpr auto streamName = "Workbook";

} // namespace pekova::biff
