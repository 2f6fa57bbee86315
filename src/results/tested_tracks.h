#pragma once

#include <vector>

#include "store/track_manager.h"

// What the results page does with the track collection.

/// In the collection's order; none without a platform.
std::vector<TrackEntry> TestedTracks();

/// The track's indicators for each time segment of the current platform; none when its samples or
/// its channel cannot be had.
std::vector<Indicators> AnalyzeSegments(const TrackEntry& track);

/// Computes the track's indicators again with the current thresholds and stores them. After false,
/// a stored track still has the indicators that the database holds.
bool RefreshIndicators(const TrackEntry& track);
