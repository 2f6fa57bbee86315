#include "results/xls/sst_record.h"

#include "results/xls/little_endian.h"

namespace {

constexpr std::size_t kCountsSize = 8;
constexpr std::size_t kStringHeaderSize = 3;
/// With less room than this, a string that does not fit starts in the next piece.
constexpr std::size_t kLeastRoomToCut = 12;

template <class Character>
std::size_t ByteSize(std::basic_string_view<Character> text) {
    return kStringHeaderSize + text.size() * sizeof(Character);
}

/// Each appends as many characters as fit in `room` bytes and returns their number.
std::size_t PutCharacters(std::string& out, std::string_view text, std::size_t room) {
    text = text.substr(0, room);
    out += text;
    return text.size();
}

std::size_t PutCharacters(std::string& out, std::u16string_view text, std::size_t room) {
    std::u16string_view part = text.substr(0, room / 2);
    // Readers decode each piece on its own, so a surrogate pair must stay together.
    const bool splitsPair = part.size() < text.size() && (part.back() & 0xFC00) == 0xD800;
    if (splitsPair) part.remove_suffix(1);
    PutUtf16(out, part);
    return part.size();
}

}  // namespace

CSstRecord::CSstRecord(std::uint32_t totalCount, std::span<const BiffString16> strings)
    : CBiffRecord(RecordCode::Sst) {
    std::size_t size = kCountsSize;
    for (const BiffString16& string : strings) {
        size += std::visit([](auto text) { return ByteSize(text); }, string);
    }
    m_data.reserve(size + 2 * UnitsFor(size, kMaxPieceSize));  // ample for the repeated flags

    Put32(m_data, totalCount);
    Put32(m_data, strings.size());
    for (const BiffString16& string : strings) {
        std::visit([this](auto text) { PutString(text); }, string);
    }
}

template <class Character>
void CSstRecord::PutString(std::basic_string_view<Character> text) {
    constexpr std::uint8_t kFlags = sizeof(Character) == 1 ? k8BitFlag : kUtf16Flag;
    const bool fits = ByteSize(text) <= RoomInPiece();
    if (!fits && RoomInPiece() < kLeastRoomToCut) m_breaks.push_back(m_data.size());

    Put16(m_data, text.size());
    for (;;) {
        Put8(m_data, kFlags);
        text.remove_prefix(PutCharacters(m_data, text, RoomInPiece()));
        if (text.empty()) return;
        m_breaks.push_back(m_data.size());
    }
}

std::size_t CSstRecord::RoomInPiece() const {
    const std::size_t pieceStart = m_breaks.empty() ? 0 : m_breaks.back();
    return pieceStart + kMaxPieceSize - m_data.size();
}
