#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// Rows of UTF-8 texts. The rows may differ in length.
using TextTable = std::vector<std::vector<std::string>>;

/// Writes a workbook of one sheet in which every text that is not empty is a text cell.
/// False, with an existing file left as it was, when the file cannot be written whole or the table
/// is beyond the format: 65,536 rows, 256 columns and 65,535 UTF-16 units in a cell.
[[nodiscard]] bool WriteTextTable(const std::filesystem::path& path, const TextTable& table);
