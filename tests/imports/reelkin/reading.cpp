/*
 * Reads a reader's frames to the end as a list of the numbers they show, and builds the ascending
 * list to compare it with.
 */
#include "reading.h"

#include <cstring>

#include <gtest/gtest.h>

#include "test_videos.h"

namespace test_videos {

std::vector<int> Ascending(int count) {
    std::vector<int> numbers(count);
    for (int i = 0; i < count; ++i) numbers[i] = i % kMaxNumber;
    return numbers;
}

std::vector<int> Shown(CReelkin& reader) {
    return ShownUpTo(reader, SIZE_MAX);
}

std::vector<int> ShownUpTo(CReelkin& reader, std::size_t limit) {
    std::vector<int> shown;
    // `<=` lets one frame past `limit` in, so a list of `limit` + 1 numbers betrays a reader that
    // went on.
    while (shown.size() <= limit) {
        std::uint8_t* frame = reader.GrabFrame();
        if (!frame) break;
        shown.push_back(NumberShown(frame));
        std::memset(frame, 0x80, static_cast<std::size_t>(kWidth) * kHeight * 3);
    }
    return shown;
}

std::vector<int> ShownIn(const std::filesystem::path& path) {
    CReelkin reader(path);
    EXPECT_TRUE(reader.StratCapture()) << path;
    return Shown(reader);
}

}  // namespace test_videos
