#pragma once

#include <string>

#include "model/platform.h"
#include "video/video_display_window.h"

/// The names of a channel's three lines; its contour is `kOutlineName`.
inline constexpr char kWaterSurfaceName[] = "水平面";
inline constexpr char kStruggleUpName[] = "挣扎上区";
inline constexpr char kStruggleDownName[] = "挣扎下区";

/// Shows the channel's own ruler and contour, which a drag therefore changes, and its three lines,
/// whose dragged y the owner must read back with `FindShape`.
void AddChannelOverlay(CMyVideoDisplayWindow& window, const CChannel& channel);

/// Makes the three lines anew from the channel's values: across its contour, and bounded by it.
void RebuildChannelLines(CMyVideoDisplayWindow& window, const CChannel& channel);

void RemoveChannelOverlay(CMyVideoDisplayWindow& window, const std::string& channelName);

/// Gives the window the platform's video size and the overlay of its channels, and no other.
void BuildPlatformOverlay(CMyVideoDisplayWindow& window, const CPlatform& platform);
