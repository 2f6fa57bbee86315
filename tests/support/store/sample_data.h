#pragma once

#include <memory>
#include <string>

#include "store/track_manager.h"

/// An unsaved platform whose channels "通道1", "通道2", ... stand in a grid of four columns.
std::unique_ptr<CPlatform> MakePlatform(const std::string& name, int channelCount);

/// Adds an event such as "A-动物 1-1" to `g_pTrackManager`, for the animal that its name begins
/// with.
CTrackRecord& AddTrack(const std::string& trackName);

/// Runs a whole test of an event on a channel of `g_pPlatform` at 25 frames a second, and does
/// not store it. The animal changes its state every three seconds; `seed` makes tests differ.
void RunTest(CTrackRecord& record, int channel, int seconds, int seed = 0);
