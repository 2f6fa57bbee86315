/*
 * Reads and writes settings as sections of `key=value` lines. `Parse` turns bytes into sections,
 * the getters and writers work on those, and `ToBytes` gives them back in code page 936. Sections
 * and keys are both held in a `NamedList`, which finds a name through its lower-case form, so
 * "Key" and "KEY" are the same entry. Comments and lines before the first section are not kept.
 */
#include "base/profile.h"

#include <algorithm>
#include <sstream>

#include "base/encoding.h"
#include "base/text.h"

namespace {

bool IsQuoted(std::string_view value) {
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    return value.size() >= 2 && value.front() == value.back() &&
           (value.front() == '"' || value.front() == '\'');
}

std::string_view Unquote(std::string_view value) {
    return IsQuoted(value) ? value.substr(1, value.size() - 2) : value;
}

}  // namespace

template <class T>
const T* Profile::NamedList<T>::Find(std::string_view name) const {
    const auto found = m_positions.find(ToLowerAscii(name));
    return found == m_positions.end() ? nullptr : &m_items[found->second].second;
}

template <class T>
T& Profile::NamedList<T>::operator[](std::string_view name) {
    // The current size is the index that a new item will get. A known name keeps its old index and
    // its first spelling.
    const auto [position, added] = m_positions.try_emplace(ToLowerAscii(name), m_items.size());
    if (added) m_items.emplace_back(name, T{});
    return m_items[position->second].second;
}

Profile Profile::Parse(std::string_view bytes) {
    // An editor that saves as UTF-8 may say so with a byte order mark.
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    std::istringstream text(bytes.starts_with(kUtf8Mark)
                                ? std::string(bytes.substr(kUtf8Mark.size()))
                                : FromCodePage936(bytes));
    Profile profile;
    Section* section = nullptr;
    for (std::string raw; std::getline(text, raw);) {
        const std::string_view line = Trim(raw);
        const std::size_t equals = line.find('=');
        if (line.starts_with('[')) {
            const std::size_t close = line.rfind(']');
            // A header without "]" leaves no section, so the lines after it are dropped until the
            // next good header. A repeated header continues the earlier section.
            section =
                close == line.npos ? nullptr : &profile.m_sections[Trim(line.substr(1, close - 1))];
        } else if (section && equals != line.npos && !line.starts_with(';')) {
            const std::string_view key = Trim(line.substr(0, equals));
            // The first of several equal keys wins. Trimming comes before unquoting, so the spaces
            // inside `" x "` survive.
            if (!section->Find(key)) (*section)[key] = Unquote(Trim(line.substr(equals + 1)));
        }
    }
    return profile;
}

std::string Profile::ToBytes() const {
    std::string text;
    for (const auto& [name, section] : m_sections) {
        text += '[' + name + "]\r\n";
        for (const auto& [key, value] : section) {
            // Quotes protect what `Parse` would strip: outer spaces, and quotes that belong to the
            // value. `'a'` is written as `"'a'"` and read back as `'a'`.
            const bool quote = Trim(value) != value || IsQuoted(value);
            text += key + '=' + (quote ? '"' + value + '"' : value) + "\r\n";
        }
    }
    return ToCodePage936(text);
}

bool Profile::HasSection(std::string_view section) const {
    // `Find` is used for reading because `operator[]` would add the missing name.
    return m_sections.Find(section) != nullptr;
}

std::optional<std::string> Profile::GetString(std::string_view section,
                                              std::string_view key) const {
    const Section* keys = m_sections.Find(section);
    const std::string* value = keys ? keys->Find(key) : nullptr;
    return value ? std::optional(*value) : std::nullopt;
}

int Profile::GetInt(std::string_view section, std::string_view key, int fallback) const {
    const std::string value = GetString(section, key).value_or("");
    // A missing key and an empty value both give the fallback.
    return value.empty() ? fallback : LeadingInteger(value);
}

void Profile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    std::string& stored = m_sections[section][key];
    stored = value;
    // A line break inside a value would end its line and turn the rest into an entry of its own,
    // so "a\nb" is stored as "a b".
    std::ranges::replace_if(
        stored, [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
}

void Profile::WriteInt(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}
