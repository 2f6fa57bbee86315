/*
 * Holds tables of texts that input fields may stumble over and draws from them by chance. OddText
 * rolls a group and then an entry, or makes a text by joining two draws or repeating a piece. A
 * text therefore depends on the seed and on the rolls made before it.
 */
#include "dice.h"

namespace {

constexpr const char* kNumbers[] = {
    "0",     "1",          "2",          "3",   "007",  "-1",  "0.5", "1e38",
    "65536", "2147483647", "2147483648", "nan", "１２", "1/0", "999", "99999999999999999999"};
constexpr const char* kQuotes[] = {"'", "\"", "\"a\"", "'; DROP TABLE TrackRecord; --", "?", "`"};
constexpr const char* kPaths[] = {".", "..", "../../up", "/", "C:\\a\\b", "a/b_15", "*", "temp"};
constexpr const char* kFormats[] = {"%s%s%s%n", "%d", "%", "%1", "{}", "=1+1", "&&a&"};
constexpr const char* kMarkup[] = {"<b>粗</b>", "<img src=x>", "&amp;", "[Group0]", "Key0=1", ";"};
constexpr const char* kBlanks[] = {"", " ", " a ", "\t", "a\nb", "\r\n", "1\t2\t3\n4\t5\t6\n"};
constexpr const char* kCharacters[] = {"😀",      "𠀀𪚥",   "é€",   "\u202Eabc",
                                       "\uFEFF", "\u2028", "乗\\", "\x01\x7f"};
/// Texts that the program makes itself, and may take for its own.
constexpr const char* kOwnNames[] = {"A",     "a",    "A-动物 1",   "A-动物 1-1", "-动物 -",
                                     "通道1", "动物", "平台轮廓图", "视频源",     "平台1"};

}  // namespace

std::string Dice::OddText() {
    // Nine of the twelve results have a case; the other three give numbers, a quarter of the
    // draws.
    switch (Below(12)) {
        case 0: return Pick(kQuotes);
        case 1: return Pick(kPaths);
        case 2: return Pick(kFormats);
        case 3: return Pick(kMarkup);
        case 4: return Pick(kBlanks);
        case 5: return Pick(kCharacters);
        case 6: return Pick(kOwnNames);
        case 7: {
            // Drawn in its own statement, because in OddText() + OddText() the compiler may choose
            // which call rolls first, and one seed could give different texts. The recursion comes
            // up once in twelve rolls, so it soon ends.
            const std::string first = OddText();
            return first + OddText();
        }
        case 8: {
            // Just beyond a name's field, a file name, and a workbook's cell.
            const int count = Percent(10) ? 33000 : OneOf({26, 53, 130, 260});
            const std::string piece = OneOf({"x", "9", "长", "😀", "a "});
            std::string text;
            for (int i = 0; i < count; ++i) text += piece;
            return text;
        }
        default: return Pick(kNumbers);
    }
}
