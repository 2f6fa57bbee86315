/*
 * Checks DrawStateLabel by comparing its frame with what DrawFrameLabel draws for the expected
 * text, 5 pixels to the right of the target and 5 below it.
 */
#include "video/state_label.h"

#include "base/frame_buffer.h"
#include "support/ui/ui_test.h"

namespace {

using StateLabel = UiTest;

TEST_F(StateLabel, NamesFloatingAndStrugglingBesideTheTarget) {
    constexpr int kSide = 100;
    const std::pair<std::optional<State>, const char*> cases[] = {{State::Floating, "漂浮"},
                                                                  {State::Struggling, "挣扎"},
                                                                  {State::Swimming, ""},
                                                                  {std::nullopt, ""}};
    for (const auto& [state, text] : cases) {
        std::vector<std::uint8_t> frame(FrameByteCount(kSide, kSide));
        std::vector<std::uint8_t> expected = frame;
        DrawStateLabel(frame.data(), kSide, kSide, {.x = 20, .y = 40}, state, kTestLabelStyle);
        DrawFrameLabel(expected.data(), kSide, kSide, text, 25, 45, kTestLabelStyle);
        // Compared inside EXPECT_TRUE, because EXPECT_EQ would print bytes of both buffers on a
        // mismatch.
        EXPECT_TRUE(frame == expected) << text;
    }
}

}  // namespace
