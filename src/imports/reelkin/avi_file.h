#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

/// A local file read at any offset. Reading goes through a window that follows a reader moving
/// forward and keeps a stretch behind it, so that chunk heads cost no call to the system each and
/// a reader that moves on reads each byte once. A few bytes far from the window are read on their
/// own, and leave it where it is; but a reader that goes on just after them, or just ahead of the
/// window, or that finds the window empty, moves the window there. A large read that begins where
/// the file has a hole, as room taken ahead for a capture leaves, takes the hole's zeros without
/// reading them.
class AviFile {
public:
    AviFile() = default;
    ~AviFile();
    AviFile(const AviFile&) = delete;
    AviFile& operator=(const AviFile&) = delete;

    /// False unless `path` names a regular file that can be read.
    bool Open(const std::filesystem::path& path);

    /// In bytes, as it was when opened.
    std::uint64_t Size() const { return m_size; }

    /// Up to `count` bytes from `offset` on: fewer at the end of the file. Valid until the next
    /// call; `count` should not pass the window's size.
    std::string_view Peek(std::uint64_t offset, std::size_t count);

    /// Copies `count` bytes from `offset` on into `out`. False when the file ends before. More than
    /// a window's worth is read on its own, and the zeros of a hole where it begins are not read.
    bool Read(std::uint64_t offset, std::size_t count, std::uint8_t* out);

    /// A little-endian number of 4 bytes at `offset`; 0 beyond the end.
    std::uint32_t Number(std::uint64_t offset);

    /// How many of the bytes from `offset` on the window holds, so that reading them costs no
    /// call to the system.
    std::size_t HeldFrom(std::uint64_t offset) const;
    /// Whether reading at `offset` is the window moving on, or filling it first, rather than a
    /// read apart from it.
    bool MovesOn(std::uint64_t offset) const;

    /// How many bytes have been read from the system since the file was opened, and in how many
    /// calls, counting those that ask where a hole ends.
    std::uint64_t BytesRead() const { return m_bytesRead; }
    std::uint64_t ReadCalls() const { return m_readCalls; }
    /// Of those bytes, how many were read apart from the window moving on: read on their own, read
    /// again behind it, or read where the window was taken far ahead. Callers bound these.
    std::uint64_t FarBytesRead() const { return m_farBytesRead; }

    static constexpr std::size_t kWindowBytes = 1 << 20;
    /// What the window keeps behind the place last asked for, as it moves on.
    static constexpr std::size_t kBehindBytes = 1 << 20;
    /// So few bytes far from the window are read on their own.
    static constexpr std::size_t kFewBytes = 64;
    /// A reader this close ahead of the window's end, or of the few bytes last read on their own,
    /// is walking on, and moves the window.
    static constexpr std::size_t kJustAheadBytes = 1 << 16;

private:
    /// Reads `count` bytes from `offset` on into `out`, and gives how many it read; `far` where
    /// that is not the window moving on.
    std::size_t ReadFromSystem(std::uint64_t offset, std::size_t count, char* out, bool far);
    /// Where the bytes that the file holds on disk next begin from `offset` on, before `end`:
    /// those before are a hole's zeros. `end` where none do before it.
    std::uint64_t DataFrom(std::uint64_t offset, std::uint64_t end);
    void Close();
    /// The window, moved to begin at `start` and to hold at least up to `end`.
    void MoveWindow(std::uint64_t start, std::uint64_t end);

    int m_descriptor = -1;
    std::uint64_t m_size = 0;
    std::string m_window;
    std::uint64_t m_windowStart = 0;
    /// The few bytes last read on their own, and where they begin.
    std::string m_few;
    std::uint64_t m_fewStart = 0;
    std::uint64_t m_bytesRead = 0;
    std::uint64_t m_readCalls = 0;
    std::uint64_t m_farBytesRead = 0;
};

/// A little-endian number in `bytes` at `at`; 0 where it would pass their end.
std::uint32_t LittleEndian32(std::string_view bytes, std::size_t at);
std::uint16_t LittleEndian16(std::string_view bytes, std::size_t at);
std::uint64_t LittleEndian64(std::string_view bytes, std::size_t at);

/// A four-character code as a number, the first character in the lowest byte, as files hold it.
constexpr std::uint32_t FourCc(std::string_view code) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])) << 24;
}

/// A four-character code as its text.
std::string CodeText(std::uint32_t code);

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Whether each of a code's four characters is a printable one, as in every code of a chunk.
bool IsPrintableCode(std::uint32_t code);

/// Whether a code names a stream's chunk: two digits, then one of the types below.
bool IsStreamChunkCode(std::uint32_t code);

/// The last two characters of a stream's chunk codes: compressed and plain video, sound, palette
/// changes and text.
constexpr std::array<std::string_view, 5> kAviStreamChunkTypes = {"dc", "db", "wb", "pc", "tx"};
