#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "imports/reelkin/reelkin.h"

/// What tests see of a reader: the numbers that its frames show.
namespace test_videos {

/// 0 to `count` - 1, as the pictures of that many frames show them.
std::vector<int> Ascending(int count);

/// What each frame shows, to the end. Each frame is drawn over after it is looked at, as callers
/// may do.
std::vector<int> Shown(CReelkin& reader);

/// What each frame shows, to the end but no further than `limit` frames and one, so that a reader
/// that never ends still lets the test end.
std::vector<int> ShownUpTo(CReelkin& reader, std::size_t limit);

/// What each frame of the file shows; a failure if it cannot be opened.
std::vector<int> ShownIn(const std::filesystem::path& path);

}  // namespace test_videos
