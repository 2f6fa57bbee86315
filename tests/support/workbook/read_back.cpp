/*
 * Runs a Python script on a file and turns its output into sheets, text tables or streams.
 * ReaderOutput buffers everything the script prints, and ReadWorkbook and ReadStreams then take
 * counts, byte strings and cells from it strictly in order, so the script and these functions must
 * change together. ReadTextTable builds on ReadWorkbook.
 */
#include "support/workbook/read_back.h"

#include <charconv>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace {

// Within single quotes the shell takes everything literally but the quote itself, so each one
// closes the quoting, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string ShellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

/// What one run of read_back.py prints.
class ReaderOutput {
public:
    ReaderOutput(const char* mode, const std::filesystem::path& path) {
        const std::string command = ShellQuoted(PYTHON) + " " + ShellQuoted(READ_BACK_SCRIPT) +
                                    " " + mode + " " + ShellQuoted(path.string());
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) throw std::runtime_error("cannot run " + command);
        char buffer[4096];
        while (const std::size_t size = std::fread(buffer, 1, sizeof buffer, pipe)) {
            m_output.write(buffer, static_cast<std::streamsize>(size));
        }
        if (pclose(pipe) != 0) throw std::runtime_error("failed: " + command);
        // From here on, output that ends too early throws instead of giving zeros or padded
        // strings.
        m_output.exceptions(std::ios::failbit);
    }

    // The single character after the number is dropped, so that bytes that follow are read from
    // their very first one.
    std::size_t TakeCount() {
        std::size_t count = 0;
        (m_output >> count).ignore();
        return count;
    }

    // The length comes first, so the bytes may hold spaces and line breaks: "3 a b" gives "a b".
    std::string TakeBytes() {
        std::string bytes(TakeCount(), '\0');
        m_output.read(bytes.data(), std::ssize(bytes));
        return bytes;
    }

    // The first byte tells the type: "T12" is the text "12" and "T" alone an empty text, while
    // after another byte the rest is read as a number, whatever the locale.
    ReadCell TakeCell() {
        const std::string bytes = TakeBytes();
        if (bytes.starts_with('T')) return bytes.substr(1);
        double number = 0;
        std::from_chars(bytes.data() + 1, bytes.data() + bytes.size(), number);
        return number;
    }

private:
    std::stringstream m_output;
};

}  // namespace

std::vector<ReadSheet> ReadWorkbook(const std::filesystem::path& path) {
    ReaderOutput output("sheets", path);
    std::vector<ReadSheet> sheets(output.TakeCount());
    for (ReadSheet& sheet : sheets) {
        sheet.name = output.TakeBytes();
        sheet.rows.resize(output.TakeCount());
        const std::size_t columns = output.TakeCount();
        for (auto& row : sheet.rows) {
            while (row.size() < columns) row.push_back(output.TakeCell());
        }
    }
    return sheets;
}

TextTable ReadTextTable(const std::filesystem::path& path) {
    const std::vector<ReadSheet> sheets = ReadWorkbook(path);
    if (sheets.size() != 1) throw std::runtime_error("not exactly one sheet in " + path.string());
    TextTable table;
    for (const auto& row : sheets.front().rows) {
        std::vector<std::string>& texts = table.emplace_back();
        // std::get throws on a number cell, which is how such a workbook is refused.
        for (const ReadCell& cell : row) texts.push_back(std::get<std::string>(cell));
    }
    return table;
}

std::map<std::string, std::string> ReadStreams(const std::filesystem::path& path) {
    ReaderOutput output("streams", path);
    std::map<std::string, std::string> streams;
    for (std::size_t left = output.TakeCount(); left > 0; --left) {
        // The name needs a statement of its own: in one assignment the right side, the content,
        // would be evaluated before the key.
        const std::string name = output.TakeBytes();
        streams[name] = output.TakeBytes();
    }
    return streams;
}
