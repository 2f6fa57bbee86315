/*
 * Builds and takes apart raw bytes for tests of binary files. Numbers are little-endian: Words
 * writes two bytes for each, NumberAt reads them back, and SplitRecords uses it to cut a stream
 * into records.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

/// The little-endian number of `size` bytes at an offset.
inline std::uint32_t NumberAt(std::string_view bytes, std::size_t offset, int size) {
    // Starts at the highest byte; a read past the end throws.
    std::uint32_t number = 0;
    while (size-- > 0) number = number << 8 | static_cast<unsigned char>(bytes.at(offset + size));
    return number;
}

inline std::string Words(std::initializer_list<std::size_t> words) {
    std::string bytes;
    for (const std::size_t word : words) bytes += {char(word), char(word >> 8)};
    return bytes;
}

struct Record {
    std::uint32_t code;
    std::string data;

    bool operator==(const Record&) const = default;
};

inline void PrintTo(const Record& record, std::ostream* out) {
    *out << std::hex << record.code << std::dec << ": " << testing::PrintToString(record.data);
}

inline std::vector<Record> SplitRecords(std::string_view stream) {
    std::vector<Record> records;
    // Two bytes of code, two of size, then the data: the words 10, 2, 7 give code 10 with the
    // bytes 07 00. A last record cut short makes substr throw.
    while (!stream.empty()) {
        const std::size_t size = NumberAt(stream, 2, 2);
        records.push_back({NumberAt(stream, 0, 2), std::string(stream.substr(4, size))});
        stream = stream.substr(4 + size);
    }
    return records;
}
