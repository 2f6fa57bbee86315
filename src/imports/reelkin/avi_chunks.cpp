/*
 * Wires scanner, index and aligner together in member order, since each is built from those
 * before.
 */
#include "imports/reelkin/avi_chunks.h"

AviChunkWalk::AviChunkWalk(AviFile& file, const AviVideoStream& stream)
    : m_scanner(file, stream),
      m_index(ReadAviIndex(file, m_scanner.Stream())),
      m_aligner(m_index, m_scanner.Stream(), [this] { return m_scanner.Next(); }) {
    m_scanner.SetIndex(&m_index);
}
