#pragma once

#include <cstdint>
#include <optional>

#include "imports/gavrolex/mouse_target.h"
#include "imports/scrivane/scrivane.h"
#include "model/state.h"

/// For the platform page's preview.
inline constexpr LabelStyle kPreviewLabelStyle{2, 15.0f, 0.1f, 15.0f};
/// For tests and re-tests.
inline constexpr LabelStyle kTestLabelStyle{2, 15.0f, 0.1f, 10.0f};

/// Writes "漂浮" or "挣扎" beside the target. An animal that swims, or has no state yet, gets no
/// label.
void DrawStateLabel(std::uint8_t* frame, int width, int height, const GX_MouseTarget& target,
                    std::optional<State> state, const LabelStyle& style);
