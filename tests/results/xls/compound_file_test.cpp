/*
 * Writes compound files and checks them in two ways: ReadStreams must give back the contents, and
 * the raw bytes must show the expected layout. The header takes the first 512 bytes, so sector n
 * starts at 512 * (n + 1); sector 0 is the first of the FAT and sector 1 the directory.
 */
#include "results/xls/compound_file.h"

#include <random>

#include <gmock/gmock.h>

#include "base/files.h"
#include "bytes.h"
#include "support/temp_folder.h"
#include "support/workbook/read_back.h"

namespace {

using testing::ElementsAre;
using enum CompoundResult;
using Numbers = std::vector<std::int32_t>;
using Streams = std::map<std::string, std::string>;

constexpr std::size_t kFat = 512;
constexpr std::size_t kDirectory = 1024;

std::string Noise(std::size_t size) {
    // Seeded by the size, so that the same size gives the same bytes again.
    std::minstd_rand random(size);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

class CompoundFile : public testing::Test {
protected:
    Streams WriteAndReadBack(CCompoundFile& file) {
        EXPECT_TRUE(file.WriteToFile(m_folder / "a.bin"));
        m_bytes = ReadWholeFile(m_folder / "a.bin").value();
        return ReadStreams(m_folder / "a.bin");
    }

    void WriteOneStream(std::size_t size) {
        CCompoundFile file;
        const std::string content = Noise(size);
        file.MakeStream(u"Workbook");
        file.WriteStream(u"Workbook", content);
        EXPECT_TRUE(WriteAndReadBack(file) == Streams({{"Workbook", content}})) << size;
    }

    Numbers NumbersAt(std::size_t offset, std::size_t count) const {
        Numbers numbers;
        for (std::size_t i = 0; i < count; ++i) {
            // Read as signed: -1 is a free entry or no link, -2 the end of a chain, -3 a sector of
            // the FAT itself.
            numbers.push_back(NumberAt(m_bytes, offset + 4 * i, 4));
        }
        return numbers;
    }

    TempFolder m_folder;
    std::string m_bytes;
};

TEST_F(CompoundFile, OneByteGivesTheSmallestDocument) {
    WriteOneStream(1);

    const auto padded = [](std::string bytes, std::size_t size, char fill = '\0') {
        bytes.resize(size, fill);
        return bytes;
    };
    const std::string none = Words({0xFFFF, 0xFFFF});
    const std::string end = Words({0xFFFE, 0xFFFF});
    // At byte 44 stands the count of FAT sectors, at 48 the directory's sector 1, at 56 the limit
    // of 4096, at 60 the mini FAT's sector 3, and at 76 the list of FAT sectors, with sector 0
    // alone.
    const std::string header = padded("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 24) +
                               Words({0x3B, 3, 0xFFFE, 9, 6, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0}) +
                               Words({4096, 0, 3, 0, 1, 0}) + end + Words({0, 0, 0, 0});
    // The name's length is in bytes with the closing zero: (10 + 1) * 2 = 22. The root's start and
    // size are those of the mini stream: sector 2, one unit of 64 bytes.
    const std::string root = padded(Words({'R', 'o', 'o', 't', ' ', 'E', 'n', 't', 'r', 'y'}), 64) +
                             padded(Words({22, 0x0105}) + none + none + Words({1}), 52) +
                             Words({2, 0, 64, 0, 0, 0});
    const std::string stream = padded(Words({'W', 'o', 'r', 'k', 'b', 'o', 'o', 'k'}), 64) +
                               padded(Words({18, 0x0102}) + none + none + none, 52) +
                               Words({0, 0, 1});
    EXPECT_EQ(m_bytes, padded(header, 512, '\xFF') +
                           padded(Words({0xFFFD, 0xFFFF}) + end + end + end, 512, '\xFF') +
                           padded(root + stream, 512) + padded(Noise(1), 512) +
                           padded(end, 512, '\xFF'));
}

TEST_F(CompoundFile, StreamsLeaveTheMiniStreamAt4096Bytes) {
    WriteOneStream(4095);
    // 4095 bytes take 64 mini sectors of 64 bytes, thus eight sectors: 2 and 4 to 10. The mini FAT
    // sits between them in sector 3.
    EXPECT_THAT(NumbersAt(kFat, 12), ElementsAre(-3, -2, 4, -2, 5, 6, 7, 8, 9, 10, -2, -1));
    EXPECT_THAT(NumbersAt(kDirectory + 116, 2), ElementsAre(2, 4096));
    EXPECT_EQ(m_bytes.size(), 512 * 12);

    WriteOneStream(4096);
    // At 4096 bytes the stream has sectors 2 to 9 to itself, and the root has no mini stream.
    EXPECT_THAT(NumbersAt(kFat, 11), ElementsAre(-3, -2, 3, 4, 5, 6, 7, 8, 9, -2, -1));
    EXPECT_THAT(NumbersAt(kDirectory + 116, 2), ElementsAre(-2, 0));
    EXPECT_THAT(NumbersAt(60, 2), ElementsAre(-2, 0)) << "no mini FAT";
    EXPECT_EQ(m_bytes.size(), 512 * 11);
}

TEST_F(CompoundFile, AFatSectorIsAddedOnlyWhenTheLastIsFull) {
    // 126 sectors of content, the directory and the FAT itself exactly fill the 128 entries of one
    // FAT sector.
    WriteOneStream(126 * 512);
    EXPECT_EQ(m_bytes.size(), 512 * 129);

    WriteOneStream(65536);
    // The second FAT sector, 128, lies amid the stream, whose chain jumps from 127 to 129.
    EXPECT_THAT(NumbersAt(76, 3), ElementsAre(0, 128, -1));
    EXPECT_THAT(NumbersAt(kFat + 4 * 127, 1), ElementsAre(129));
    EXPECT_THAT(NumbersAt(512 * 129, 4), ElementsAre(-3, 130, -2, -1));
}

TEST_F(CompoundFile, DifatSectorsListTheFatSectorsBeyond109) {
    // A FAT sector maps 128 sectors, itself included, and one of the others is the directory.
    const auto filling = [](std::size_t fatSectors) { return (fatSectors * 127 - 1) * 512; };
    // The header lists 109 FAT sectors and a DIFAT sector 127 more, 236 together. FAT sector 237
    // therefore takes a second DIFAT sector.
    const struct {
        std::size_t size;
        int fatSectors;
        int difatSectors;
    } cases[] = {
        {filling(109), 109, 0},
        {filling(109) + 1, 110, 1},
        {filling(236), 237, 2},  // The first DIFAT sector itself needs one more FAT sector.
    };
    for (const auto& [size, fatSectors, difatSectors] : cases) {
        WriteOneStream(size);
        EXPECT_THAT(NumbersAt(44, 1), ElementsAre(fatSectors));
        EXPECT_THAT(NumbersAt(72, 1), ElementsAre(difatSectors));
    }
}

TEST_F(CompoundFile, EntriesAreSortedAndLinkedFromTheMiddle) {
    CCompoundFile file;
    for (const auto name : {u"ab", u"z", u"Zb", u"AAA", u"zz"}) file.MakeStream(name);
    EXPECT_EQ(WriteAndReadBack(file).size(), 5);

    // Left, right and child links. Shorter names sort first, and 'Z' before 'a': z, Zb, ab, zz,
    // AAA are entries 1 to 5. The middle one, 3, is the root's child, with 2 and 4 at its sides
    // and 1 and 5 below those.
    const std::pair<char, Numbers> expected[] = {{'R', {-1, -1, 3}}, {'z', {-1, -1, -1}},
                                                 {'Z', {1, -1, -1}}, {'a', {2, 4, -1}},
                                                 {'z', {-1, 5, -1}}, {'A', {-1, -1, -1}}};
    std::size_t entry = kDirectory;
    for (const auto& [initial, links] : expected) {
        EXPECT_EQ(m_bytes[entry], initial);
        EXPECT_EQ(NumbersAt(entry + 68, 3), links);
        entry += 128;
    }
}

TEST_F(CompoundFile, PathsLeadThroughStoragesAndBadOnesAreRefused) {
    CCompoundFile file;
    EXPECT_EQ(file.MakeDirectory(u"a"), Done);
    EXPECT_EQ(file.ChangeDirectory(u"a"), Done);
    // This also makes the missing storage b inside a. A leading backslash, as in the next path,
    // starts from the root.
    EXPECT_EQ(file.MakeStream(u"b\\s"), Done);
    EXPECT_EQ(file.MakeStream(u"\\s"), Done);

    EXPECT_EQ(file.MakeStream(u"b\\"), NoName);
    EXPECT_EQ(file.MakeStream(u"b\\s"), NameTaken);
    EXPECT_EQ(file.MakeStream(u"b\\s\\below"), NameTaken);
    EXPECT_EQ(file.MakeStream(std::u16string(32, u'x')), NameTooLong);
    EXPECT_EQ(file.ChangeDirectory(u"b\\missing"), NoSuchStorage);
    // The current storage is still a, while s lies in the root; and b is a storage, not a stream.
    EXPECT_EQ(file.WriteStream(u"s", "x"), NoSuchStream);
    EXPECT_EQ(file.WriteStream(u"b", "x"), NoSuchStream);

    EXPECT_EQ(file.WriteStream(u".\\b\\s", "inner"), Done);
    EXPECT_EQ(file.WriteStream(u"..\\s", "outer"), Done);
    EXPECT_EQ(WriteAndReadBack(file), Streams({{"a/b/s", "inner"}, {"s", "outer"}}));
}

TEST_F(CompoundFile, RewritingAStreamLeavesTheOthersWhole) {
    CCompoundFile file;
    Streams expected;
    // Three small streams outgrow one mini FAT sector; then each grows, shrinks or changes sides.
    const std::pair<char, std::size_t> writes[] = {{'a', 4000}, {'b', 3999},  {'c', 3998},
                                                   {'d', 9000}, {'a', 20000}, {'d', 100},
                                                   {'b', 65},   {'a', 5000},  {'e', 7000}};
    // The first three need 63 mini sectors each, 189 together, and one mini FAT sector maps 128.
    for (const auto& [name, size] : writes) {
        const std::u16string path(1, name);
        // Refused for a name already there; the write then replaces the old content.
        file.MakeStream(path);
        file.WriteStream(path, expected[{name}] = Noise(size));
    }
    EXPECT_TRUE(WriteAndReadBack(file) == expected);
}

}  // namespace
