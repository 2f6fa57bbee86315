/*
 * Builds workbooks cell by cell and checks them in two ways: as exact BIFF records taken from the
 * "Workbook" stream, and as values read back from the saved file. The fixture starts with one
 * blank sheet; Cell() writes to the sheet at index 0, Stream() saves and extracts the bytes, and
 * RecordsOf() narrows these to the record types that a test is about. The remaining tests cover
 * the precision of numbers, the order of sheets and saving the same workbook twice.
 */
#include "results/xls/workbook.h"

#include <climits>
#include <limits>

#include <gmock/gmock.h>

#include "bytes.h"
#include "support/temp_folder.h"
#include "support/workbook/read_back.h"

namespace {

using testing::ElementsAre;
using testing::Field;
using namespace std::string_literals;

class Workbook : public testing::Test {
protected:
    Workbook() { m_book.CreateBlank(1); }

    // The position must lie within 65536 rows and 256 columns, as CellAt() returns null beyond
    // them and the result is dereferenced here.
    CXlsCell& Cell(unsigned row, unsigned column) { return *m_book.SheetAt(0).CellAt(row, column); }

    std::string Stream() {
        EXPECT_TRUE(m_book.WriteToFile(m_path));
        return ReadStreams(m_path).at("Workbook");
    }

    std::vector<Record> RecordsOf(std::initializer_list<std::uint32_t> codes) {
        std::vector<Record> records = SplitRecords(Stream());
        // Erasing keeps the order of the stream, which the tests compare as well.
        std::erase_if(records, [&](const Record& r) { return !std::ranges::count(codes, r.code); });
        return records;
    }

    TempFolder m_folder;
    std::filesystem::path m_path = m_folder / "a.xls";
    CXlsWorkbook m_book;
};

TEST_F(Workbook, TwoSheetsAreWrittenByteForByte) {
    m_book.InsertNumberedSheet();
    Cell(40, 3).SetValue(u"ab");
    Cell(40, 4).SetAnsiText("ab");
    Cell(42, 2).SetValue(u"ab");
    Cell(43, 5).SetValue(u"gone");
    // An emptied cell gets no row record and no string, yet still widens the used range below to
    // row 44 and column 6, both exclusive.
    Cell(43, 5).SetValue(u"");
    EXPECT_EQ(m_book.SheetAt(0).CellAt(65536, 0), nullptr);
    EXPECT_EQ(m_book.SheetAt(0).CellAt(50, 256), nullptr);

    const Record eof{0x0A, ""};
    const Record sheetBof{0x809, Words({0x600, 0x10, 6560, 1997, 0xC0C9, 0, 0x306, 0})};
    std::vector<Record> expected = {{0x809, Words({0x600, 5, 6560, 1997, 0xC0C9, 0, 0x306, 0})},
                                    {0x3D, Words({120, 120, 15135, 9300, 0x38, 0, 0, 1, 600})}};
    expected.insert(expected.end(), 4,
                    {0x31, Words({200, 0, 0x7FFF, 400, 0, 0, 0, 0x0105, 'A', 'r', 'i', 'a', 'l'})});
    expected.insert(expected.end(), 21, {0xE0, Words({0, 0, 0xFFF5, 0x20, 0, 0, 0, 0, 0, 0x20C0})});
    expected.insert(expected.end(), 6, {0x293, Words({0x8000, 0xFF00})});
    // Positions are worked out from the sizes, with 4 bytes of header per record. The globals take
    // 778 bytes, so Sheet1 starts at 778 and Sheet2 at 972. The index points to the 0xD7 records
    // at 844 and 934. The latter goes back 82 bytes to the first row record at 852; 20 leads from
    // the second row record to the first cell, and 28 from there past two 14-byte cells to row 42.
    expected.insert(expected.end(), {
                                        {0x85, Words({778, 0, 0, 6}) + "Sheet1"},
                                        {0x85, Words({972, 0, 0, 6}) + "Sheet2"},
                                        {0xFC, Words({3, 0, 2, 0}) + "\2\0\1a\0b\0\2\0\0ab"s},
                                        eof,
                                        sheetBof,
                                        {0x20B, Words({0, 0, 40, 0, 44, 0, 0, 0, 844, 0, 934, 0})},
                                        {0x200, Words({40, 0, 44, 0, 2, 6, 0})},
                                        {0xD7, Words({0, 0})},
                                        {0x208, Words({40, 0, 6, 255, 0, 0, 0, 0})},
                                        {0x208, Words({42, 0, 6, 255, 0, 0, 0, 0})},
                                        {0xFD, Words({40, 3, 0, 0, 0})},
                                        {0xFD, Words({40, 4, 0, 1, 0})},
                                        {0xFD, Words({42, 2, 0, 0, 0})},
                                        {0xD7, Words({82, 0, 20, 28})},
                                        {0x23E, Words({0x6B6, 0, 0, 64, 0, 0, 0, 0, 0})},
                                        eof,
                                        sheetBof,
                                        {0x20B, std::string(20, '\0')},
                                        {0x200, std::string(14, '\0')},
                                        {0x23E, Words({0x4B6, 0, 0, 64, 0, 0, 0, 0, 0})},
                                        eof,
                                    });
    // The string table counts three uses of two strings: the UTF-16 and the ANSI "ab" are kept
    // apart, and both UTF-16 cells refer to entry 0. The 0x23E records of the sheets differ in bit
    // 0x200, set for the first alone.
    EXPECT_THAT(SplitRecords(Stream()), testing::ElementsAreArray(expected));
}

TEST_F(Workbook, NeighboursOfOneTypeShareARecordUnlessOneNeedsANumber) {
    unsigned column = 0;
    for (const int value : {1, 2, 3}) Cell(0, column++).SetValue(value);
    for (const double value : {12.0, 12.5, 1.2345, 0.1}) Cell(0, column++).SetValue(value);
    for (const int value : {1 << 29, -1}) Cell(0, column++).SetValue(value);

    // A short number has 30 bits of value and two flags: 2 marks an integer, 1 a value times 100.
    // So 1 becomes 1 * 4 + 2 = 6, and 12.5 the upper half of the double 1250 with flag 1. 1.2345
    // fits neither form and 1 << 29 is one too large for a signed 30-bit integer, so both take a
    // full 0x203 record. The integers and the doubles beside them form separate 0xBD records.
    EXPECT_THAT(RecordsOf({0xBD, 0x27E, 0x203}),
                ElementsAre(Record{0xBD, Words({0, 0, 0, 6, 0, 0, 10, 0, 0, 14, 0, 2})},
                            Record{0xBD, Words({0, 3, 0, 0, 0x4028, 0, 0x8801, 0x4093, 4})},
                            Field(&Record::code, 0x203), Record{0x27E, Words({0, 6, 0, 1, 0x4024})},
                            Record{0x203, Words({0, 7, 0, 0, 0, 0, 0x41C0})},
                            Record{0x27E, Words({0, 8, 0, 0xFFFE, 0xFFFF})}));
}

TEST_F(Workbook, EveryNumberIsReadBackExactly) {
    std::vector<std::vector<ReadCell>> expected;
    const auto add = [&](auto value) {
        // The number of expected rows is also the next free row, so the cell has to be set before
        // the row is appended.
        Cell(expected.size(), 0).SetValue(value);
        expected.push_back({static_cast<double>(value)});
    };
    // The values lie on both sides of the 30-bit integer range, where the stored form has to
    // change.
    for (const int v : {0, (1 << 29) - 1, 1 << 29, -(1 << 29), -(1 << 29) - 1, INT_MIN}) add(v);
    for (const double v : {1e-9, 1.00001, 123456789.0, 98765.43, 1e15, -1e300}) add(v);
    add(std::numeric_limits<double>::infinity());
    // Hundredths can be stored as a value times 100; dividing again must give the very same
    // double.
    for (int hundredths = -500; hundredths <= 500; ++hundredths) add(hundredths / 100.0);

    ASSERT_TRUE(m_book.WriteToFile(m_path));
    EXPECT_EQ(ReadWorkbook(m_path).at(0).rows, expected);
}

TEST_F(Workbook, SheetsKeepTheirOrderAndCellsOverASecondSave) {
    // Taken before other sheets are inserted in front and used after, so inserting must not move
    // existing sheets in memory.
    CXlsWorksheet& first = m_book.SheetAt(0);
    m_book.InsertSheet("Sheet3", 0)->CellAt(0, 0)->SetValue(u"共用");
    // A name is refused when it is taken, empty or longer than 31 characters.
    for (const std::string& name : {"Sheet3"s, ""s, std::string(32, 'x')}) {
        EXPECT_EQ(m_book.InsertSheet(name), nullptr);
    }
    ASSERT_TRUE(m_book.WriteToFile(m_path));
    // The new sheet becomes "Sheet4", although "Sheet2" is free.
    m_book.InsertNumberedSheet(1).CellAt(0, 0)->SetValue(4);
    first.CellAt(0, 1)->SetValue(u"共用");
    // The second save has to number the shared strings afresh: the text of "Sheet3" is now used by
    // "Sheet1" too.
    ASSERT_TRUE(m_book.WriteToFile(m_path));

    using testing::FieldsAre;
    using Row = std::vector<ReadCell>;
    EXPECT_THAT(ReadWorkbook(m_path),
                ElementsAre(FieldsAre("Sheet3", ElementsAre(Row{"共用"})),
                            FieldsAre("Sheet4", ElementsAre(Row{4.0})),
                            FieldsAre("Sheet1", ElementsAre(Row{"", "共用"}))));
    EXPECT_FALSE(CXlsWorkbook().WriteToFile(m_path)) << "no sheet";
}

}  // namespace
