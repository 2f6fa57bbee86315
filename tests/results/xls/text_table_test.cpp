/*
 * Writes tables of UTF-8 text to an .xls file and reads them back, at ordinary sizes and at the
 * limits of the format. FindExcess() and WriteTextTable() are checked against each other: a table
 * is written exactly when no excess is found. Failed writes must leave an earlier file as it was.
 * The fixture gives each test a temporary folder, which is declared before the path built from it.
 */
#include "results/xls/text_table.h"

#include <gtest/gtest.h>

#include "base/files.h"
#include "base/text.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"
#include "support/workbook/read_back.h"

namespace {

class TextTableExport : public testing::Test {
protected:
    TextTable RoundTrip(const TextTable& table) {
        EXPECT_TRUE(WriteTextTable(m_path, table));
        return ReadTextTable(m_path);
    }

    TempFolder m_folder;
    std::filesystem::path m_path = m_folder / "指标.xls";
};

TEST_F(TextTableExport, TextsStayTextsInTheirPlaces) {
    // Short rows come back filled with empty texts up to the widest row, three columns here, and
    // the empty row keeps its place.
    EXPECT_EQ(RoundTrip({{"动物", "", "漂浮(秒)"}, {}, {"𠮷-1", "007.50"}}),
              (TextTable{{"动物", "", "漂浮(秒)"}, {"", "", ""}, {"𠮷-1", "007.50", ""}}));
    EXPECT_EQ(RoundTrip({}), TextTable{});
}

TEST_F(TextTableExport, LongTextsSurviveCutsAtEveryKindOfOffset) {
    TextTable table;
    std::string text;
    for (int i = 0; i < 1500; ++i) text += "鼠🐭";
    // The text has 4500 UTF-16 units, or 9000 bytes, more than one 8224-byte record holds. The
    // growing prefix shifts the cut through characters and surrogate pairs.
    for (int length = 0; length < 24; ++length) table.push_back({std::string(length, 'x') + text});
    table.push_back({std::string(65535, 'x')});
    EXPECT_TRUE(RoundTrip(table) == table);
}

TEST_F(TextTableExport, TheLastRowAndColumnAreReached) {
    TextTable tall;
    for (int row = 0; row < 65536; ++row) {
        tall.push_back({Format("对照组-动物 %032d", row), Format("%d", row % 100)});
    }
    EXPECT_TRUE(RoundTrip(tall) == tall);
    EXPECT_GT(std::filesystem::file_size(m_path), 8'000'000) << "large enough to need a DIFAT";

    const TextTable wide = {std::vector<std::string>(256, "x")};
    EXPECT_EQ(RoundTrip(wide), wide);
}

TEST_F(TextTableExport, TheFirstLimitPassedIsNamedAndNothingIsWritten) {
    using enum TableExcess::Limit;
    std::string mice;
    // Each mouse is a surrogate pair, so these are 65534 units. One more mouse makes 65536, which
    // passes the limit of 65535 without ever meeting it.
    for (int i = 0; i < 32767; ++i) mice += "🐭";
    const struct {
        TextTable table;
        std::optional<TableExcess> excess;
    } cases[] = {
        {TextTable(65536, {"x"}), std::nullopt},
        {TextTable(65537, {"x"}), TableExcess{Rows, 65537, 65536}},
        {{{"a"}, std::vector<std::string>(256, "x")}, std::nullopt},
        {{{"a"}, std::vector<std::string>(257, "x"), std::vector<std::string>(300, "x")},
         TableExcess{Columns, 257, 256, 1}},
        // Lengths count UTF-16 units, whatever the bytes in UTF-8.
        {{{mice, "🐭" + mice}}, TableExcess{TextLength, 65536, 65535, 0, 1}},
        {{{"a", ""}, {"b", std::string(65536, 'x')}}, TableExcess{TextLength, 65536, 65535, 1, 1}},
        {{{std::string(65536, '\xFF')}}, TableExcess{TextLength, 65536, 65535}},
    };
    // An excess gives the kind, the size found, the limit, then row and column counted from 0.
    // With rows of 1, 257 and 300 cells it names 257 in row 1, the first that is too wide and not
    // the widest.
    for (const auto& [table, excess] : cases) {
        const std::filesystem::path path = m_folder / "new.xls";
        EXPECT_EQ(FindExcess(table), excess);
        EXPECT_EQ(WriteTextTable(path, table), !excess);
        EXPECT_EQ(std::filesystem::exists(path), !excess);
        // Without this the next case could find the file of the one before.
        std::filesystem::remove(path);
    }
    EXPECT_EQ(FindExcess({{mice, std::string(65535, 'x')}, {}}), std::nullopt);
}

TEST_F(TextTableExport, AFailureIsReportedAndKeepsTheOldFile) {
    ASSERT_TRUE(WriteWholeFile(m_path, "old"));
    EXPECT_FALSE(WriteTextTable(m_path, TextTable(65537, {"x"})));
    EXPECT_FALSE(WriteTextTable(m_path, {std::vector<std::string>(257, "x")}));
    EXPECT_FALSE(WriteTextTable(m_path, {{std::string(65536, 'x')}}));
    EXPECT_FALSE(WriteTextTable(m_folder / "missing/a.xls", {{"x"}}));
    {
        // The limit lasts to the end of the block, so that the check of the old file below runs
        // without it.
        const FileSizeLimit fullDisk(2048);
        EXPECT_FALSE(WriteTextTable(m_path, {{"x"}}));
    }
    EXPECT_EQ(ReadWholeFile(m_path), "old");
}

}  // namespace
