#include "imports/reelkin/avi_chunks.h"

AviChunkWalk::AviChunkWalk(AviFile& file, const AviVideoStream& stream)
    : m_scanner(file, stream),
      m_index(ReadAviIndex(file, m_scanner.Stream())),
      m_aligner(m_index, m_scanner.Stream()) {
    m_scanner.SetIndex(&m_index);
}

std::optional<VideoChunk> AviChunkWalk::Next() {
    for (;;) {
        if (std::optional<VideoChunk> slot = m_aligner.Pop()) return slot;
        if (m_scanned) return std::nullopt;
        const std::optional<AviScannedChunk> found = m_scanner.Next();
        m_scanned = !found;
        m_aligner.Push(found);
    }
}
