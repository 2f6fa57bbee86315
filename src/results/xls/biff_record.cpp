/*
 * Cuts the data at the noted breaks and puts a header of code and length before each piece, so
 * that a record without breaks is a single piece.
 */
#include "results/xls/biff_record.h"

#include "results/xls/little_endian.h"

void CBiffRecord::Write(std::string& stream) const {
    std::size_t start = 0;
    for (std::size_t piece = 0; piece <= m_breaks.size(); ++piece) {
        const std::size_t end = piece < m_breaks.size() ? m_breaks[piece] : m_data.size();
        Put16(stream, static_cast<std::uint16_t>(piece == 0 ? m_code : RecordCode::Continue));
        Put16(stream, end - start);
        stream.append(m_data, start, end - start);
        start = end;
    }
}
