#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/ruler.h"
#include "model/shape.h"
#include "model/track_arrays.h"

inline constexpr int kMaxChannels = 16;

/// The id of a channel or track record that has no database row.
inline constexpr int kNoId = -1;

/// The name of a channel's contour shape.
inline constexpr char kOutlineName[] = "平台轮廓图";

/// The name of the channel with that number, counted from 1.
std::string ChannelNameOf(int number);

/// One water cylinder of the video image. Lines are in image pixels, grey limits from 0 to 255.
/// A channel removed from its platform has no outline, ruler, background or arrays any more.
class CChannel {
public:
    explicit CChannel(std::string name);

    const std::string& GetName() const { return m_name; }

    const CountedPtr<CRectShape>& GetOutline() const { return m_outline; }
    /// The shape gets the outline's name and role.
    void SetOutline(CountedPtr<CRectShape> outline);

    const CountedPtr<CRuler>& GetRuler() const { return m_ruler; }
    void SetRuler(CountedPtr<CRuler> ruler) { m_ruler = ruler; }

    /// The frame on which the background was last sampled; empty when there is none.
    std::span<const std::uint8_t> GetBackground() const { return m_background; }
    void SetBackground(std::span<const std::uint8_t> bytes);

    void ReleaseShapes();
    void FreeBuffers();

    int WaterSurfaceLine = 140;
    int StruggleUpLine = 130;
    int StruggleDownLine = 170;
    int ChannelID = kNoId;
    int HighThreshold = 255;
    int LowThreshold = 130;
    int WaterSurfaceHighThresh = 255;
    int WaterSurfaceLowThresh = 130;
    int CalibrationValue = 200;  ///< the ruler's real length in mm

private:
    // The arrays are reached only through the records that borrow them, which guard a running test.
    friend class CTrackRecord;

    std::string m_name;
    CountedPtr<CRectShape> m_outline;
    CountedPtr<CRuler> m_ruler;
    std::vector<std::uint8_t> m_background;
    std::unique_ptr<TrackArrays> m_arrays = std::make_unique<TrackArrays>();
    bool m_underTest = false;
};
