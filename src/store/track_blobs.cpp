/*
 * Packs a track's arrays into blobs and unpacks them again. Elements are copied as they lie in
 * memory, so a change to the layout of an element type makes stored blobs unreadable. Decoding
 * checks each element and stops at the first unsound one, keeping those before it.
 */
#include "store/track_blobs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using Count = std::int32_t;

// The first run's start is a time less a sum of steps, which rounding can take just below zero.
constexpr float kRoundingSlack = 0.01f;

/// An activity that is no number says nothing, but does not spoil the elements around it.
bool Accept(float& activity) {
    if (!std::isfinite(activity)) activity = 0;
    return true;
}

bool Accept(FrameSample& sample) {
    // Only an unsound time rejects the sample; activities are repaired in place.
    return IsSoundTime(sample.t) && Accept(sample.activity) && Accept(sample.upActivity) &&
           Accept(sample.downActivity);
}

bool Accept(const StateRun& run) {
    // A start of -0.005 is judged as 0, but the run keeps its own value.
    return IsSoundTime(std::abs(run.start) < kRoundingSlack ? 0 : run.start) &&
           IsSoundTime(run.end) && std::ranges::find(kStates, run.state) != kStates.end();
}

template <class T>
T TakeFront(std::string_view& bytes) {
    // The bytes may not be aligned for T, hence the copy. The caller must have checked that enough
    // are left.
    T value;
    std::memcpy(&value, bytes.data(), sizeof value);
    bytes.remove_prefix(sizeof value);
    return value;
}

}  // namespace

template <class T>
Value EncodeBlob(const CGrowArray<T>& array) {
    if (array.IsEmpty()) return Null{};
    const Count count = array.GetCount();
    const std::span<const T> elements = array.GetData();
    Blob blob{{reinterpret_cast<const char*>(&count), sizeof count}};
    blob.bytes.append(reinterpret_cast<const char*>(elements.data()), elements.size_bytes());
    return blob;
}

template <class T>
bool DecodeBlob(std::string_view bytes, CGrowArray<T>& array) {
    array.Clear();
    // No bytes mean an empty array, but one to three cannot even hold the count.
    if (bytes.size() < sizeof(Count)) return bytes.empty();
    const auto count = TakeFront<Count>(bytes);
    while (array.GetCount() < count && bytes.size() >= sizeof(T)) {
        T element = TakeFront<T>(bytes);
        if (!Accept(element)) break;
        array.Append(element);
    }
    // A count of 3 with two whole elements leaves two in the array and gives false, as does a
    // negative count. Bytes after the last counted element are ignored.
    return array.GetCount() == count;
}

template Value EncodeBlob(const CGrowArray<FrameSample>&);
template Value EncodeBlob(const CGrowArray<StateRun>&);
template Value EncodeBlob(const CGrowArray<float>&);
template bool DecodeBlob(std::string_view, CGrowArray<FrameSample>&);
template bool DecodeBlob(std::string_view, CGrowArray<StateRun>&);
template bool DecodeBlob(std::string_view, CGrowArray<float>&);
