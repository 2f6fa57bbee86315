/*
 * Reads a file through two buffers, so that a walk forward costs few system calls. `Peek` answers
 * from the window or from the few bytes last read apart from it, and otherwise slides the window
 * on, fills the small buffer or moves the window. Its views point into these buffers, so a later
 * `Peek` or `Open` may invalidate them. `Read` copies small ranges through `Peek` and takes larger
 * ones straight from the system. The functions at the end take four-character codes apart, lowest
 * byte first.
 */
#include "imports/reelkin/avi_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

template <typename Number>
Number LittleEndian(std::string_view bytes, std::size_t at) {
    // Checking `at` first keeps the subtraction from wrapping. Too few bytes give 0, which a
    // caller cannot tell from a stored zero.
    if (at > bytes.size() || bytes.size() - at < sizeof(Number)) return 0;
    Number number = 0;
    // Goes from the highest byte down: bytes 34 12 (hex) give 0x12, then 0x1234. The cast to
    // unsigned keeps a byte of 0x80 or more from setting the bits above it.
    for (std::size_t i = sizeof(Number); i-- > 0;) {
        number = static_cast<Number>(number << 8 | static_cast<std::uint8_t>(bytes[at + i]));
    }
    return number;
}

}  // namespace

std::uint32_t LittleEndian32(std::string_view bytes, std::size_t at) {
    return LittleEndian<std::uint32_t>(bytes, at);
}

std::uint16_t LittleEndian16(std::string_view bytes, std::size_t at) {
    return LittleEndian<std::uint16_t>(bytes, at);
}

std::uint64_t LittleEndian64(std::string_view bytes, std::size_t at) {
    return LittleEndian<std::uint64_t>(bytes, at);
}

AviFile::~AviFile() {
    Close();
}

// Resetting the descriptor makes a second call do nothing, so the destructor may follow an
// explicit close.
void AviFile::Close() {
    if (m_descriptor >= 0) ::close(m_descriptor);
    m_descriptor = -1;
}

bool AviFile::Open(const std::filesystem::path& path) {
    // Buffers and counters are reset before the first check, so bytes of the file opened before
    // are not served after a failed open.
    Close();
    m_window.clear();
    m_windowStart = 0;
    m_few.clear();
    m_fewStart = 0;
    m_bytesRead = 0;
    m_readCalls = 0;
    m_farBytesRead = 0;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    m_size = std::filesystem::file_size(path, error);
    if (error) return false;
    m_descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return m_descriptor >= 0;
}

// Gives the first position in [offset, end] from which data are stored; what lies before it is a
// hole, which reads as zeros.
std::uint64_t AviFile::DataFrom(std::uint64_t offset, std::uint64_t end) {
    ++m_readCalls;
    const off_t data = ::lseek(m_descriptor, static_cast<off_t>(offset), SEEK_DATA);
    // A file system that tells of no holes holds every byte; past the last that it holds, there
    // is none.
    if (data < 0) return errno == ENXIO ? end : offset;
    // The next data may begin past the range: for 100 to 4096 with data at 5000, the result is
    // 4096.
    return std::clamp<std::uint64_t>(static_cast<std::uint64_t>(data), offset, end);
}

// Gives how many bytes were read, fewer than `count` at the file's end or on an error. `pread`
// takes its own offset, so the position that `DataFrom` moves does not matter.
std::size_t AviFile::ReadFromSystem(std::uint64_t offset, std::size_t count, char* out, bool far) {
    if (m_descriptor < 0) return 0;
    std::size_t done = 0;
    while (done < count) {
        const ssize_t read =
            ::pread(m_descriptor, out + done, count - done, static_cast<off_t>(offset + done));
        ++m_readCalls;
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) break;
        const auto bytes = static_cast<std::size_t>(read);
        m_bytesRead += bytes;
        if (far) m_farBytesRead += bytes;
        done += bytes;
    }
    return done;
}

void AviFile::MoveWindow(std::uint64_t start, std::uint64_t end) {
    // Anywhere but where the window moves on is read apart from it.
    const bool far = !m_window.empty();
    m_window.resize(static_cast<std::size_t>(end - start));
    // The second resize cuts the window to what was read, so that filler bytes never count as
    // held.
    m_window.resize(ReadFromSystem(start, m_window.size(), m_window.data(), far));
    m_windowStart = start;
}

// A window of 50 bytes from 100 gives 30 for offset 120, and 0 for 150.
std::size_t AviFile::HeldFrom(std::uint64_t offset) const {
    if (offset < m_windowStart || offset >= m_windowStart + m_window.size()) return 0;
    return static_cast<std::size_t>(m_windowStart + m_window.size() - offset);
}

// The same condition by which `Peek` extends the window or fills an empty one, rather than reading
// elsewhere.
bool AviFile::MovesOn(std::uint64_t offset) const {
    return m_window.empty() ||
           (offset >= m_windowStart && offset <= m_windowStart + m_window.size() + kJustAheadBytes);
}

std::string_view AviFile::Peek(std::uint64_t offset, std::size_t count) {
    if (offset >= m_size) return {};
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, m_size - offset));
    const std::uint64_t windowEnd = m_windowStart + m_window.size();
    if (offset >= m_windowStart && offset + count <= windowEnd) {
        return std::string_view(m_window).substr(static_cast<std::size_t>(offset - m_windowStart),
                                                 count);
    }
    if (offset >= m_fewStart && offset + count <= m_fewStart + m_few.size()) {
        return std::string_view(m_few).substr(static_cast<std::size_t>(offset - m_fewStart), count);
    }
    const std::uint64_t end =
        std::min<std::uint64_t>(m_size, offset + std::max<std::uint64_t>(count, kWindowBytes));
    if (m_window.empty()) {
        MoveWindow(offset, end);
    } else if (offset >= m_windowStart && offset <= windowEnd + kJustAheadBytes) {
        // Moving on: what the window holds is kept up to a stretch behind, and only what follows
        // it is read, a window's worth at least, also for a reader that asks for more than a
        // window from behind its end.
        const std::uint64_t until =
            std::min<std::uint64_t>(m_size, std::max<std::uint64_t>(end, windowEnd + kWindowBytes));
        // Capping the step back at `offset` keeps it from wrapping near the file's start.
        const std::uint64_t keep =
            std::max(m_windowStart, offset - std::min<std::uint64_t>(offset, kBehindBytes));
        m_window.erase(0, static_cast<std::size_t>(keep - m_windowStart));
        m_windowStart = keep;
        const std::size_t held = m_window.size();
        m_window.resize(static_cast<std::size_t>(until - m_windowStart));
        // Reading from the old end keeps the window contiguous, as the erase took bytes only from
        // its front.
        const std::size_t read =
            ReadFromSystem(windowEnd, m_window.size() - held, &m_window[held], false);
        m_window.resize(held + read);
    } else {
        // A reader that goes on from the few bytes last read on their own walks from there.
        const bool walkingOn =
            !m_few.empty() && offset >= m_fewStart && offset - m_fewStart <= kJustAheadBytes;
        // A small read elsewhere leaves the window in place, so the walk can go on from it
        // afterwards.
        if (count <= kFewBytes && !walkingOn) {
            m_fewStart = offset;
            m_few.resize(
                static_cast<std::size_t>(std::min<std::uint64_t>(kFewBytes, m_size - offset)));
            m_few.resize(ReadFromSystem(offset, m_few.size(), m_few.data(), true));
            return std::string_view(m_few).substr(0, std::min(count, m_few.size()));
        }
        // Starting at the few bytes rather than at `offset` keeps them within reach of the walk
        // that began there.
        const std::uint64_t start = walkingOn ? m_fewStart : offset;
        MoveWindow(start,
                   std::min<std::uint64_t>(
                       m_size, std::max<std::uint64_t>(offset + count, start + kWindowBytes)));
    }
    // After a short read the view is cut to what is held: 50 bytes from 0 give 20 for offset 30
    // and count 40.
    if (offset + count > m_windowStart + m_window.size()) {
        count = static_cast<std::size_t>(
            std::max<std::uint64_t>(m_windowStart + m_window.size(), offset) - offset);
    }
    return std::string_view(m_window).substr(static_cast<std::size_t>(offset - m_windowStart),
                                             count);
}

// False where the range passes the file's end or a read falls short; a large read that fails may
// have written part of `out`.
bool AviFile::Read(std::uint64_t offset, std::size_t count, std::uint8_t* out) {
    if (offset > m_size || m_size - offset < count) return false;
    if (count <= kWindowBytes) {
        const std::string_view bytes = Peek(offset, count);
        if (bytes.size() < count) return false;
        std::memcpy(out, bytes.data(), count);
        return true;
    }
    // The zeros of a hole where the read begins are not read.
    const auto zeros = static_cast<std::size_t>(DataFrom(offset, offset + count) - offset);
    std::memset(out, 0, zeros);
    return zeros == count ||
           ReadFromSystem(offset + zeros, count - zeros, reinterpret_cast<char*>(out) + zeros,
                          false) == count - zeros;
}

std::uint32_t AviFile::Number(std::uint64_t offset) {
    return LittleEndian32(Peek(offset, sizeof(std::uint32_t)), 0);
}

// The lowest byte comes first, as in the file: 0x63643030 gives "00dc".
std::string CodeText(std::uint32_t code) {
    std::string text(4, '\0');
    for (int i = 0; i < 4; ++i) text[i] = static_cast<char>(code >> (8 * i) & 0xff);
    return text;
}

bool IsPrintableCode(std::uint32_t code) {
    for (int i = 0; i < 4; ++i) {
        const unsigned char c = code >> (8 * i) & 0xff;
        if (c < ' ' || c > '~') return false;
    }
    return true;
}

// Two decimal digits, then a type from the table; the view's explicit length stands in for a
// terminator, which `text` lacks.
bool IsStreamChunkCode(std::uint32_t code) {
    const char text[4] = {static_cast<char>(code & 0xff), static_cast<char>(code >> 8 & 0xff),
                          static_cast<char>(code >> 16 & 0xff), static_cast<char>(code >> 24)};
    const std::string_view type(text + 2, 2);
    return text[0] >= '0' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9' &&
           std::find(kAviStreamChunkTypes.begin(), kAviStreamChunkTypes.end(), type) !=
               kAviStreamChunkTypes.end();
}
