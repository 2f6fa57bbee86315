#pragma once

#include "imports/gavrolex/mask.h"
#include "imports/gavrolex/view.h"

namespace gavrolex {

/// Takes the walls and the floor of the glass, the meniscus and the ripples out of a mask, also
/// where they touch the animal. They are told by their shape: thin, and straighter and longer than
/// a tail or a paw.
void RemoveThinLines(Mask& mask, const View& view);

}  // namespace gavrolex
