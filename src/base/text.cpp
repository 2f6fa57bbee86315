/*
 * Formats, reads, compares and trims text, with results that do not depend on the program's
 * locale.
 */
#include "base/text.h"

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <limits>

std::string Format(const char* format, ...) {
    // Made once and kept. `uselocale` switches the calling thread only, so other threads keep
    // their locale.
    static const locale_t neutral = newlocale(LC_ALL_MASK, "C", locale_t{});
    const locale_t previous = uselocale(neutral);

    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);

    // The first pass only measures. If it fails, its negative length becomes an empty text.
    std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    // The first pass used up the argument list, so it starts anew.
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);

    uselocale(previous);
    return text;
}

int LeadingInteger(std::string_view text) {
    text = Trim(text);
    // `from_chars` takes a minus but no plus. "+-5" keeps its plus and so gives 0, not -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc::result_out_of_range) return value;
    using Limits = std::numeric_limits<int>;
    return text.starts_with('-') ? Limits::min() : Limits::max();
}

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return ToLowerAscii(a) == ToLowerAscii(b);
}

// The result points into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}
