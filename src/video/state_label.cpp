/*
 * Draws the label 5 to the right of the target and 5 below it.
 */
#include "video/state_label.h"

namespace {

constexpr int kLabelOffset = 5;

}  // namespace

void DrawStateLabel(std::uint8_t* frame, int width, int height, const GX_MouseTarget& target,
                    std::optional<State> state, const LabelStyle& style) {
    // An empty optional equals neither value, so a missing state returns here too.
    if (state != State::Floating && state != State::Struggling) return;
    DrawFrameLabel(frame, width, height, state == State::Floating ? "漂浮" : "挣扎",
                   target.x + kLabelOffset, target.y + kLabelOffset, style);
}
