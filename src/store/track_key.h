#pragma once

#include <compare>
#include <string>

/// A track's place in every list of tracks, read from a name such as "组1-动物 2-3" by the current
/// animal groups. The whole name decides last, so that only identical names are the same key.
struct TrackKey {
    explicit TrackKey(const std::string& trackName);

    auto operator<=>(const TrackKey&) const = default;

    int groupId = -1;
    int animalNumber = 0;
    int trackNumber = 0;
    std::string name;
};
