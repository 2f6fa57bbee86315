#pragma once

#include <string>
#include <string_view>

/// `printf` into a string. Numbers come out the same in every locale.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);

/// The decimal number at the text's start, after any blanks; 0 when there is none.
/// A number beyond the range of `int` gives the nearest `int`.
int LeadingInteger(std::string_view text);

std::string ToLowerAscii(std::string_view text);

/// Equality with ASCII letters compared without regard to case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// The text without the blanks, tabs and line ends at both of its ends.
std::string_view Trim(std::string_view text);
