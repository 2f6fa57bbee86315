#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// Rows of UTF-8 texts. The rows may differ in length.
using TextTable = std::vector<std::vector<std::string>>;

/// The first limit of the format that a table passes: 65,536 rows, 256 columns, or 65,535 UTF-16
/// units in a cell.
struct TableExcess {
    enum class Limit { Rows, Columns, TextLength };

    Limit limit;
    /// The table's rows, that row's columns, or that text's UTF-16 units.
    std::size_t size;
    /// The most that the format takes.
    std::size_t most;
    /// From 0: the row that is too wide, or the cell of the text that is too long.
    std::size_t row = 0;
    std::size_t column = 0;

    bool operator==(const TableExcess&) const = default;
};

/// Nothing when the whole table fits the format.
std::optional<TableExcess> FindExcess(const TextTable& table);

/// Writes a workbook of one sheet in which every text that is not empty is a text cell.
/// False, with an existing file left as it was, when the file cannot be written whole or the table
/// is beyond the format (`FindExcess` tells which limit it passes).
[[nodiscard]] bool WriteTextTable(const std::filesystem::path& path, const TextTable& table);
