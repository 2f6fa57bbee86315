#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "results/xls/text_table.h"

// Reads files back with readers that share no code with our writer. Each function throws, which
// fails the test, when the reader refuses the file or warns about it.

/// A UTF-8 text, which is empty for an empty cell, or a number.
using ReadCell = std::variant<std::string, double>;

struct ReadSheet {
    std::string name;
    /// All of one length, up to the last row and column that hold something.
    std::vector<std::vector<ReadCell>> rows;
};

std::vector<ReadSheet> ReadWorkbook(const std::filesystem::path& path);

/// The rows of a workbook that must have one sheet and no number cell.
TextTable ReadTextTable(const std::filesystem::path& path);

/// The streams of a compound document by their paths, in which "/" follows each storage.
std::map<std::string, std::string> ReadStreams(const std::filesystem::path& path);
