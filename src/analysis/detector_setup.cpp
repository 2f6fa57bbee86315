/*
 * Copies a platform's settings into a detector, first those of the whole picture, then those of
 * each channel. Channels are addressed by name, so a channel must be added before its values can
 * be set. The functions keep no state and can serve several detectors.
 */
#include "analysis/detector_setup.h"

// ConfigureDetector casts the platform's number straight to the detector's enum, which holds only
// while these values agree.
static_assert(GX_UNIFORM_BACKGROUND == kUniformBackground &&
              GX_NON_UNIFORM_BACKGROUND == kNonUniformBackground);

void ConfigureDetector(CGavrolex& detector, const CPlatform& platform) {
    detector.SetVideoSize(platform.VideoWidth, platform.VideoHeight);
    // Another value is not passed on, and the detector keeps the colour type it had.
    if (platform.Arithmetic == kUniformBackground || platform.Arithmetic == kNonUniformBackground) {
        detector.SetMouseColorType(static_cast<GX_TARGET_COLOR>(platform.Arithmetic));
    }
    detector.SetMouseSize(platform.MouseWidthMin, platform.MouseWidthMax, platform.MouseHeightMin,
                          platform.MouseHeightMax);
}

void UpdateDetectorChannel(CGavrolex& detector, const CChannel& channel) {
    const std::string& name = channel.GetName();
    // A channel without an outline passes a default Rect, which replaces a contour set earlier.
    const Rect contour = channel.GetOutline() ? channel.GetOutline()->GetFrame() : Rect{};
    detector.SetContour(name, contour.left, contour.top, contour.right, contour.bottom);
    detector.SetWaterSurfaceLine(name, channel.WaterSurfaceLine);
    detector.SetStruggleUpAreaLine(name, channel.StruggleUpLine);
    detector.SetStruggleDownAreaLine(name, channel.StruggleDownLine);
    detector.SetWaterSurfaceBinaryMaxThresh(name, channel.WaterSurfaceHighThresh);
    detector.SetWaterSurfaceBinaryMinThresh(name, channel.WaterSurfaceLowThresh);
    detector.SetBinaryMaxThresh(name, channel.HighThreshold);
    detector.SetBinaryMinThresh(name, channel.LowThreshold);
}

void AddDetectorChannel(CGavrolex& detector, const CChannel& channel) {
    detector.AddChannel(channel.GetName());
    UpdateDetectorChannel(detector, channel);
    detector.ResampleBackground(channel.GetName(), channel.GetBackground());
}

void SetUpDetector(CGavrolex& detector, const CPlatform& platform) {
    // The video size must be set before the channels are added, since a background is taken only
    // if it has that size.
    ConfigureDetector(detector, platform);
    for (const auto& channel : platform.GetChannels()) AddDetectorChannel(detector, *channel);
}
