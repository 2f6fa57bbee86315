#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// An INI text in memory. Sections and keys keep their order and match without regard to case.
class Profile {
public:
    /// Reads code page 936 bytes. Lines that are neither a section nor a key are passed over, and
    /// of two equal keys the first holds.
    static Profile Parse(std::string_view bytes);

    /// Code page 936 with CRLF line ends. Values with blanks at their ends stand in quotes.
    std::string ToBytes() const;

    bool HasSection(std::string_view section) const;
    std::optional<std::string> GetString(std::string_view section, std::string_view key) const;

    /// `fallback` for a missing key or an empty value, 0 for a value that is no number.
    int GetInt(std::string_view section, std::string_view key, int fallback) const;

    /// Line ends in the value become blanks, so that no value can add a key or a section.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInt(std::string_view section, std::string_view key, int value);

private:
    /// Named items in the order of their first use.
    template <class T>
    class NamedList {
    public:
        const T* Find(std::string_view name) const;
        T& operator[](std::string_view name);
        auto begin() const { return m_items.begin(); }
        auto end() const { return m_items.end(); }

    private:
        std::vector<std::pair<std::string, T>> m_items;
        std::unordered_map<std::string, std::size_t> m_positions;
    };
    using Section = NamedList<std::string>;

    NamedList<Section> m_sections;
};
