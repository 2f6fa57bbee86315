#pragma once

#include <optional>

#include "imports/reelkin/avi_aligner.h"
#include "imports/reelkin/avi_file.h"
#include "imports/reelkin/avi_header.h"
#include "imports/reelkin/avi_index.h"
#include "imports/reelkin/avi_scanner.h"

/// The chunks of a file's video stream in the order of their slots, so that frame k is the k-th:
/// what the scanner finds, aligned with what the indexes list.
class AviChunkWalk {
public:
    /// The file must outlive the walk.
    AviChunkWalk(AviFile& file, const AviVideoStream& stream);

    /// Nothing after the last chunk, also where the file is cut.
    std::optional<VideoChunk> Next() { return m_aligner.Next(); }

private:
    AviScanner m_scanner;
    AviIndex m_index;
    AviAligner m_aligner;
};
