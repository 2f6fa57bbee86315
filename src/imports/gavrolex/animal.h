#pragma once

#include <optional>

#include "imports/gavrolex/pieces.h"
#include "imports/gavrolex/settings.h"
#include "imports/gavrolex/view.h"

namespace gavrolex {

/// The largest solid piece of the mask, together with the pieces that have come off it, whose box
/// is within the limits. Only a trunk may lie on `fixtures`.
std::optional<Piece> AssembleAnimal(const Mask& mask, const Mask& fixtures, const View& view,
                                    const SizeLimits& limits);

}  // namespace gavrolex
