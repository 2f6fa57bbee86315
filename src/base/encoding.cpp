/*
 * Converts between UTF-8, GB18030 and UTF-16 and cuts texts to byte limits without splitting a
 * character. The conversions run through `Converter`, which wraps one iconv handle and lets the
 * caller choose what replaces an unreadable byte. Each conversion function keeps its own static
 * converter, so the handle is opened on the first call and then reused.
 */
#include "base/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : m_handle(iconv_open(to, from)) {
        // `iconv_open` reports failure as -1, not as null.
        if (reinterpret_cast<std::intptr_t>(m_handle) == -1) {
            throw std::runtime_error(std::string("no conversion from ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(m_handle); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    /// `substitute` gives the output for an input byte that begins no character.
    template <class Substitute>
    std::string Convert(std::string_view text, Substitute substitute) {
        std::string result;
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        while (inLeft > 0) {
            char chunk[1024];
            char* out = chunk;
            std::size_t outLeft = sizeof chunk;
            // E2BIG only means that the chunk is full, so the loop saves it and goes on. After
            // another error `in` stands at the offending byte, which is replaced and skipped.
            const bool stuck =
                iconv(m_handle, &in, &inLeft, &out, &outLeft) == std::size_t(-1) && errno != E2BIG;
            result.append(chunk, out);
            if (stuck) {
                result += substitute(*in++);
                --inLeft;
            }
        }
        return result;
    }

private:
    iconv_t m_handle;
};

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::string ToCodePage936(std::string_view utf8) {
    static Converter converter("GB18030", "UTF-8");
    // Substitutes are appended unconverted, so they must already be in the target encoding.
    return converter.Convert(utf8, [](char) { return "\x84\x31\xA4\x37"; });
}

std::string FromCodePage936(std::string_view bytes) {
    static Converter converter("UTF-8", "GB18030");
    // The one-byte euro sign is the only character of code page 936 that GB18030 does not read.
    return converter.Convert(bytes, [](char byte) { return byte == '\x80' ? "€" : "\uFFFD"; });
}

std::u16string ToUtf16(std::string_view utf8) {
    static Converter converter("UTF-16LE", "UTF-8");
    const std::string bytes = converter.Convert(utf8, [](char) { return "\xFD\xFF"; });
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        // The low byte comes first: FD FF becomes 0xFD | 0xFF << 8 = 0xFFFD. Without the casts a
        // negative `char` would set the high bits.
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    }
    return units;
}

std::size_t ByteLength(std::string_view utf8) {
    return ToCodePage936(utf8).size();
}

std::string CutToByteLength(std::string_view utf8, std::size_t limit) {
    std::size_t end = 0;
    std::size_t length = 0;
    while (end < utf8.size()) {
        std::size_t next = end + 1;
        while (next < utf8.size() && IsContinuation(utf8[next])) ++next;
        // For "a张b" the length runs 1, 3, 4, so a limit of 3 keeps "a张" and a limit of 2 only "a".
        length += ByteLength(utf8.substr(end, next - end));
        if (length > limit) break;
        end = next;
    }
    return std::string(utf8.substr(0, end));
}

std::string_view CutUtf8(std::string_view utf8, std::size_t limit) {
    // Past this line `utf8[limit]` exists and is the first byte dropped. If it continues a
    // character, the cut moves back to where that character starts: "a张" with limit 3 becomes "a".
    if (utf8.size() <= limit) return utf8;
    while (limit > 0 && IsContinuation(utf8[limit])) --limit;
    return utf8.substr(0, limit);
}
