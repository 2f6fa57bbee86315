// export-table IN.tsv OUT.xls
// Writes a UTF-8 tab-separated file as a workbook of text cells, the way the results page does.

#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "base/files.h"
#include "results/xls/text_table.h"

namespace {

// A tab starts a new cell and a line feed a new row, with no quoting: "a", tab, "b" and two line
// feeds give the row {a, b} and then a row of one empty cell.
TextTable ParseTabSeparated(std::string text) {
    constexpr std::string_view kByteOrderMark = "\uFEFF";
    // In UTF-8 the mark is three bytes, which would otherwise become the start of the first cell.
    if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());

    TextTable table;
    std::istringstream lines(std::move(text));
    for (std::string line; std::getline(lines, line);) {
        // getline strips the line feed but leaves the carriage return of a CRLF ending, which
        // would land in the row's last cell.
        if (line.ends_with('\r')) line.pop_back();
        // The row starts with one empty cell, so back() is valid from the first character on.
        std::vector<std::string>& row = table.emplace_back(1);
        for (const char c : line) {
            if (c == '\t') {
                row.emplace_back();
            } else {
                row.back() += c;
            }
        }
    }
    return table;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: export-table IN.tsv OUT.xls\n";
        return 2;
    }
    auto text = ReadWholeFile(argv[1]);
    if (!text) {
        std::cerr << "export-table: cannot read " << argv[1] << '\n';
        return 1;
    }
    if (!WriteTextTable(argv[2], ParseTabSeparated(std::move(*text)))) {
        std::cerr << "export-table: cannot write " << argv[2] << ", or the table has more than "
                  << "65536 rows, 256 columns or 65535 characters in a cell\n";
        return 1;
    }
    return 0;
}
