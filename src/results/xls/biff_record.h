#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class RecordCode : std::uint16_t {
    Eof = 0x000A,
    Font = 0x0031,
    Continue = 0x003C,
    Window1 = 0x003D,
    BoundSheet = 0x0085,
    MulRk = 0x00BD,
    DbCell = 0x00D7,
    Xf = 0x00E0,
    Sst = 0x00FC,
    LabelSst = 0x00FD,
    Dimensions = 0x0200,
    Number = 0x0203,
    Row = 0x0208,
    Index = 0x020B,
    Window2 = 0x023E,
    Rk = 0x027E,
    Style = 0x0293,
    Bof = 0x0809,
};

/// What the flags byte of a string says about its characters.
inline constexpr std::uint8_t k8BitFlag = 0;
inline constexpr std::uint8_t kUtf16Flag = 1;

/// One BIFF8 record: a code and data, which the derived classes fill in.
class CBiffRecord {
public:
    static constexpr std::size_t kHeaderSize = 4;
    /// Longer data go on in CONTINUE records. Only the shared string table can grow that long.
    static constexpr std::size_t kMaxPieceSize = 8224;

    explicit CBiffRecord(RecordCode code) : m_code(code) {}

    std::size_t DataSize() const { return m_data.size(); }
    /// The data with the header of every piece.
    std::size_t RecordSize() const { return DataSize() + kHeaderSize * (1 + m_breaks.size()); }

    /// Appends the framed record.
    void Write(std::string& stream) const;

protected:
    std::string m_data;
    /// The offsets into the data at which a CONTINUE record starts.
    std::vector<std::size_t> m_breaks;

private:
    RecordCode m_code;
};
