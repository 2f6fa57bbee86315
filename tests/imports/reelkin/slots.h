#pragma once

#include <vector>

#include "splices.h"

namespace test_videos {

/// Checks what the reader showed of the spliced file, frame by frame. Every chunk that the splices
/// do not touch shows its own picture, except those that a touched one spoils. With `indexed`,
/// each of them stands in its own slot and there are as many frames as the file has chunks.
/// Without, nothing tells how many chunks a damaged stretch held: the frames after a splice may
/// come early, by the chunks that it touches at the most; or late, by one after garbage as long as
/// a chunk, which may be taken for a chunk whose head was destroyed, and by one for each video
/// chunk's head that overwritten bytes hold. Where a part begins, they may move back towards their
/// slots, as the super index may state how many chunks the part before held. Else the frames keep
/// one shift from one splice to the next.
void ExpectUntouchedInTheirSlots(const Coding& coding, const LaidFile& file,
                                 const std::vector<Splice>& splices, const std::vector<int>& shown,
                                 bool indexed);
void ExpectUntouchedInTheirSlots(const Coding& coding, const LaidFile& file, const Splice& splice,
                                 const std::vector<int>& shown, bool indexed);

}  // namespace test_videos
