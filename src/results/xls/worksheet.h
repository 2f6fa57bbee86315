#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class CXlsCell {
public:
    /// Nothing, an integer, a double, an 8-bit text or a UTF-16 text.
    using Value = std::variant<std::monostate, int, double, std::string, std::u16string>;

    void SetValue(int value) { m_value = value; }
    void SetValue(double value) { m_value = value; }
    /// An empty text empties the cell.
    void SetValue(std::u16string text) { SetText(std::move(text)); }
    /// Readers take each byte as one Latin-1 character, so Chinese needs the UTF-16 form.
    void SetAnsiText(std::string text) { SetText(std::move(text)); }

    const Value& GetValue() const { return m_value; }
    bool IsEmpty() const { return std::holds_alternative<std::monostate>(m_value); }

private:
    template <class Text>
    void SetText(Text text) {
        if (text.empty()) {
            m_value = std::monostate();
        } else {
            m_value = std::move(text);
        }
    }

    Value m_value;
};

/// A named grid of cells, which reaches to the highest row and column ever asked for.
class CXlsWorksheet {
public:
    static constexpr unsigned kMaxRows = 65536;
    static constexpr unsigned kMaxColumns = 256;

    explicit CXlsWorksheet(std::string name) : m_name(std::move(name)) {}

    /// Null beyond the format's limits. The pointer is good until the next call.
    CXlsCell* CellAt(unsigned row, unsigned column);

    const std::string& GetName() const { return m_name; }
    unsigned GetRowCount() const { return static_cast<unsigned>(m_rows.size()); }
    unsigned GetColumnCount() const { return m_columnCount; }
    /// May be shorter than the column count: the cells left out are empty.
    std::span<const CXlsCell> GetRow(unsigned row) const { return m_rows[row]; }
    /// The number of cells in all rows.
    std::size_t GetCellCount() const;

private:
    std::string m_name;
    std::vector<std::vector<CXlsCell>> m_rows;
    unsigned m_columnCount = 0;
};
