/*
 * Checks the conversions between UTF-8, code page 936 and UTF-16, cuts that keep characters whole,
 * and the profile text built on them. The profile tests mostly write, turn the result into bytes
 * and parse it again, so both directions have to agree.
 */
#include "base/text.h"

#include <climits>

#include <gtest/gtest.h>

#include "base/encoding.h"
#include "base/profile.h"

TEST(Encoding, UsesCodePage936AndLosesNoCharacter) {
    EXPECT_EQ(ToCodePage936("通道1"), "\xCD\xA8\xB5\xC0\x31");
    std::string text;
    for (int i = 0; i < 300; ++i) text += "动物 🐭 µ ㄱ";
    EXPECT_EQ(FromCodePage936(ToCodePage936(text)), text);
    // 0x80 is the euro sign. 0xFF starts no character and 0xCD lacks its second byte, so both turn
    // into the replacement character.
    EXPECT_EQ(FromCodePage936("\x80-\xFF-\xCD"), "€-\uFFFD-\uFFFD");
    EXPECT_EQ(ToUtf16("漂🐭\xFF"), u"漂🐭\uFFFD");
}

TEST(Encoding, NeverCutsInsideACharacter) {
    // Lengths count code page bytes, 1 + 2 + 4 here, where UTF-8 would take 8.
    EXPECT_EQ(ByteLength("a通🐭"), 7u);
    EXPECT_EQ(CutToByteLength("a通道", 4), "a通");
    EXPECT_EQ(CutToByteLength("a通道", 5), "a通道");
    EXPECT_EQ(CutToByteLength("🐭", 3), "");
    // This cut counts UTF-8 bytes: the second character ends at 4 and the third at 7, past the
    // limit of 6.
    EXPECT_EQ(CutUtf8("a通道", 6), "a通");
}

TEST(Text, ReadsLeadingIntegers) {
    const std::pair<const char*, int> cases[] = {
        {" 12只", 12}, {"+7", 7}, {"-3.9", -3}, {"", 0}, {"x1", 0}, {"99999999999", INT_MAX}};
    for (const auto& [text, value] : cases) EXPECT_EQ(LeadingInteger(text), value) << text;
}

TEST(Profile, WritesCodePage936WithCrLf) {
    Profile profile;
    profile.WriteInt("Experiment", "Key", 1);
    profile.WriteString("A", "Name", "通");
    // Names match whatever their case, so this replaces the 1 and keeps the first spelling and
    // place.
    profile.WriteInt("experiment", "KEY", 7);
    EXPECT_EQ(profile.ToBytes(), "[Experiment]\r\nKey=7\r\n[A]\r\nName=\xCD\xA8\r\n");
}

TEST(Profile, ValuesSurviveAndCannotAddKeys) {
    // In code page 936 the second bytes of 乗 and 乚 are a backslash and a bracket.
    for (const char* value : {"  both ends\t", "\"quoted\"", "'", "a=b;c", "[S]", "乗乚", ""}) {
        Profile profile;
        profile.WriteString("S", "k", value);
        EXPECT_EQ(Profile::Parse(profile.ToBytes()).GetString("S", "k"), value);
    }
    Profile profile;
    profile.WriteString("S", "k", "x\r\n[T]\nother=1");
    const Profile read = Profile::Parse(profile.ToBytes());
    EXPECT_FALSE(read.HasSection("T"));
    EXPECT_FALSE(read.GetString("S", "other"));
}

TEST(Profile, ReadsWhatIsSoundOfADamagedText) {
    // Here a precedes any section, b is a comment, and e follows a broken header that must not
    // leave it in S. Of the two values for c the first wins.
    const Profile read = Profile::Parse("a=1\n[S]\n\xFF\xFF\n;b=2\n c = 3 \nc=4\nd=x\n[T\ne=5");
    EXPECT_EQ(read.GetInt("s", "C", -1), 3);
    EXPECT_EQ(read.GetInt("S", "d", -1), 0);
    for (const char* key : {"a", "b", "e"}) EXPECT_EQ(read.GetInt("S", key, -1), -1) << key;
}
