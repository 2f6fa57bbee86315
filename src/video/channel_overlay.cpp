/*
 * Puts a channel's ruler, contour and three lines into the video window under the channel's name,
 * and takes them out by the same names. One table drives the lines, so adding, rebuilding and
 * removing them cover the same set.
 */
#include "video/channel_overlay.h"

namespace {

struct LineKind {
    const char* name;
    Color color;
    // A pointer to member lets one loop read a different field of the channel for each line.
    int CChannel::*y;
};

constexpr LineKind kLines[] = {{kWaterSurfaceName, kGreen, &CChannel::WaterSurfaceLine},
                               {kStruggleUpName, kRed, &CChannel::StruggleUpLine},
                               {kStruggleDownName, kBlue, &CChannel::StruggleDownLine}};

void RemoveLines(CMyVideoDisplayWindow& window, const std::string& channelName) {
    for (const LineKind& kind : kLines) window.RemoveShape(channelName, kind.name);
}

}  // namespace

void AddChannelOverlay(CMyVideoDisplayWindow& window, const CChannel& channel) {
    RemoveChannelOverlay(window, channel.GetName());
    window.AddRuler(channel.GetRuler());
    window.AddShape(channel.GetName(), channel.GetOutline());
    RebuildChannelLines(window, channel);
}

void RebuildChannelLines(CMyVideoDisplayWindow& window, const CChannel& channel) {
    RemoveLines(window, channel.GetName());
    // The contour gives the lines their ends and bounds, so without one the old lines go and none
    // replace them.
    if (!channel.GetOutline()) return;
    const Rect contour = channel.GetOutline()->GetFrame();
    for (const LineKind& kind : kLines) {
        const int y = channel.*kind.y;
        // A contour from 100 to 300 and a value of 80 give a line from (100, 80) to (300, 80).
        auto line = MakeCounted<CLineShape>(kind.color, contour.left, y, contour.right, y);
        line->SetName(kind.name);
        line->bounds = contour;
        window.AddShape(channel.GetName(), line);
    }
}

void RemoveChannelOverlay(CMyVideoDisplayWindow& window, const std::string& channelName) {
    window.RemoveRuler(channelName);
    window.RemoveShape(channelName, kOutlineName);
    RemoveLines(window, channelName);
}

void BuildPlatformOverlay(CMyVideoDisplayWindow& window, const CPlatform& platform) {
    // Channels shown before may have other names, which removal by name would miss.
    window.ClearShapes();
    window.ClearRulers();
    window.SetVideoSize(platform.VideoWidth, platform.VideoHeight);
    for (const auto& channel : platform.GetChannels()) AddChannelOverlay(window, *channel);
}
