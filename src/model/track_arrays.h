#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "base/grow_array.h"
#include "model/state.h"

/// One sample of a track, byte for byte as it is stored. Positions and areas are in pixels.
struct FrameSample {
    float t = 0;  ///< seconds since the record's start time
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t area = 0;
    std::int16_t padding0 = 0;
    float activity = 0;
    std::int16_t upArea = 0;
    std::int16_t padding1 = 0;
    float upActivity = 0;
    std::int16_t downArea = 0;
    std::int16_t padding2 = 0;
    float downActivity = 0;

    bool operator==(const FrameSample&) const = default;
};

/// One run of a state, byte for byte as it is stored; seconds since the record's start time.
struct StateRun {
    float start = 0;
    float end = 0;
    State state = State::Swimming;

    bool operator==(const StateRun&) const = default;
};

static_assert(std::endian::native == std::endian::little);
static_assert(std::is_trivially_copyable_v<FrameSample> && sizeof(FrameSample) == 32);
static_assert(offsetof(FrameSample, x) == 4 && offsetof(FrameSample, y) == 6 &&
              offsetof(FrameSample, area) == 8 && offsetof(FrameSample, activity) == 12 &&
              offsetof(FrameSample, upArea) == 16 && offsetof(FrameSample, upActivity) == 20 &&
              offsetof(FrameSample, downArea) == 24 && offsetof(FrameSample, downActivity) == 28);
static_assert(std::is_trivially_copyable_v<StateRun> && sizeof(StateRun) == 12);
static_assert(offsetof(StateRun, end) == 4 && offsetof(StateRun, state) == 8);

/// Whether a time, in seconds from a record's start, can be that of a test.
inline bool IsSoundTime(float t) {
    constexpr float kLongestTest = 1e6f;  // over 11 days
    return t >= 0 && t < kLongestTest;
}

/// The per-frame data of one track.
struct TrackArrays {
    CGrowArray<FrameSample> samples{13500};
    CGrowArray<StateRun> runs{600};
    CGrowArray<float> activity{900};  ///< one value for each second

    void Clear() {
        samples.Clear();
        runs.Clear();
        activity.Clear();
    }
};
