#pragma once

#include <string_view>

#include "model/track_arrays.h"
#include "store/connection.h"

// A track's three blobs share one layout: a 32-bit count, then the array's elements byte for byte.
// The element types are `FrameSample`, `StateRun` and `float`.

/// NULL for an empty array.
template <class T>
Value EncodeBlob(const CGrowArray<T>& array);

/// Replaces the array's content by the blob's elements, as far as they are present and sound.
/// False when that is fewer than the blob claims.
template <class T>
bool DecodeBlob(std::string_view bytes, CGrowArray<T>& array);
