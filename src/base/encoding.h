#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts are UTF-8 everywhere in the program. Code page 936 appears only where stored bytes or a
// limit counted in bytes fix it; its superset GB18030 carries the characters that it lacks.
// Bytes that form no character become U+FFFD.

std::string ToCodePage936(std::string_view utf8);
std::string FromCodePage936(std::string_view bytes);
std::u16string ToUtf16(std::string_view utf8);

/// The length of a text in code page 936, which is what every limit in bytes counts.
std::size_t ByteLength(std::string_view utf8);

/// The longest beginning of the text that has whole characters and a `ByteLength` within `limit`.
std::string CutToByteLength(std::string_view utf8, std::size_t limit);

/// The longest beginning of the text that has whole characters and at most `limit` UTF-8 bytes.
std::string_view CutUtf8(std::string_view utf8, std::size_t limit);
