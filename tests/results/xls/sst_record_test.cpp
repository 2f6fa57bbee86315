/*
 * Feeds strings to CSstRecord, splits the bytes it writes into records and compares these with
 * hand-made ones, to pin where a string table breaks off into 0x3C records. Pieces() serves both
 * tests and also checks that RecordSize() foretells the number of bytes written.
 */
#include "results/xls/sst_record.h"

#include <gmock/gmock.h>

#include "bytes.h"

namespace {

using testing::ElementsAre;
using namespace std::string_literals;

std::vector<Record> Pieces(const std::vector<BiffString16>& strings) {
    const CSstRecord record(7, strings);
    std::string stream;
    record.Write(stream);
    EXPECT_EQ(record.RecordSize(), stream.size());
    return SplitRecords(stream);
}

TEST(SstRecord, AStringIsCutOrMovedByTheRoomThatIsLeft) {
    const struct {
        std::size_t room;
        BiffString16 text;
        std::string inFirstPiece;
        std::string continued;
    } cases[] = {
        {9, u"abc", "\3\0\1a\0b\0c\0"s, ""},
        {0, u"a", "", "\1\0\1a\0"s},
        {11, "abcdefghi", "", "\x09\0\0abcdefghi"s},
        {12, "abcdefghij", "\x0A\0\0abcdefghi"s, "\0j"s},
        {12, u"abcde", "\5\0\1a\0b\0c\0d\0"s, "\1e\0"s},
        {13, u"abcdef", "\6\0\1a\0b\0c\0d\0e\0"s, "\1f\0"s},
        {13, u"abcd🐭", "\6\0\1a\0b\0c\0d\0"s, "\1" + Words({0xD83D, 0xDC2D})},
    };
    for (const auto& [room, text, inFirstPiece, continued] : cases) {
        // A piece holds 8224 bytes; 8 of counts and the filler's 3-byte header come first. With 12
        // left, ten one-byte characters need 13, so nine stay and one continues; with 11 left the
        // text moves whole. A surrogate pair stays together even where half of it would fit.
        const std::string filler(8224 - 8 - 3 - room, '-');
        std::vector<Record> expected = {
            {0xFC, Words({7, 0, 2, 0, filler.size()}) + '\0' + filler + inFirstPiece}};
        if (!continued.empty()) expected.push_back({0x3C, continued});
        EXPECT_TRUE(Pieces({filler, text}) == expected) << testing::PrintToString(inFirstPiece);
    }
}

TEST(SstRecord, ALongStringRepeatsItsFlagsInEveryPiece) {
    const auto sizesAndStarts = [](const std::vector<BiffString16>& strings) {
        std::vector<std::pair<std::size_t, int>> result;
        for (const Record& piece : Pieces(strings)) {
            result.emplace_back(piece.data.size(), piece.data[0]);
        }
        return result;
    };
    using testing::Pair;
    // The first piece takes 8224 - 8 - 3 = 8213 characters, a continuation 8223 after its flag
    // byte. The leading 7 is the low byte of the total count.
    EXPECT_THAT(sizesAndStarts({std::string(8213 + 8223 + 5, 'x'), "next"}),
                ElementsAre(Pair(8224, 7), Pair(8224, 0), Pair(1 + 5 + 7, 0)));
    // Two-byte characters leave one byte unused: 8 + 3 + 2 * 4106 = 8223, then 1 + 2 * 4111 =
    // 8223.
    EXPECT_THAT(sizesAndStarts({std::u16string(4106 + 4111 + 5, u'x'), "next"}),
                ElementsAre(Pair(8223, 7), Pair(8223, 1), Pair(1 + 10 + 7, 1)));
}

}  // namespace
