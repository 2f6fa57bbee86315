#include "imports/gavrolex/channel_detector.h"

#include <cstdlib>
#include <numeric>

#include <opencv2/imgproc.hpp>

#include "imports/gavrolex/animal.h"
#include "imports/gavrolex/thin_lines.h"

namespace gavrolex {
namespace {

// Smoothing costs the finest parts of an animal, so only a grainy picture gets it. The two levels
// lie apart and the grain is averaged, so that key frames do not switch it on and off.
constexpr float kGrainToStartSmoothing = 5;
constexpr float kGrainToStopSmoothing = 2.5F;
constexpr float kGrainAveragingFrames = 16;

// A codec's errors along an edge grow with the edge's contrast; a movement changes nearly all of
// it.
constexpr int kContrastPerTolerance = 5;

constexpr int kLimitPerHiddenPart = 4;
constexpr int kDoubtfulLevels = 10;  // on either side of a grey limit

bool IsDoubtful(int grey, const GreyRange& range) {
    return range.Contains(grey - kDoubtfulLevels) != range.Contains(grey + kDoubtfulLevels);
}

/// The surface hides parts of an animal for moments, which is no reason to lose it.
SizeLimits Relaxed(SizeLimits limits) {
    limits.widthMin -= limits.widthMin / kLimitPerHiddenPart;
    limits.heightMin -= limits.heightMin / kLimitPerHiddenPart;
    return limits;
}

}  // namespace

void ChannelDetector::SampleBackground(const cv::Mat& frame) {
    cv::cvtColor(frame, m_sample, cv::COLOR_BGR2GRAY);
    m_background.reset();
}

void ChannelDetector::ForgetPreviousFrame() {
    m_grey.release();
    m_previous.release();
    m_selected.reset();
    m_background.reset();
    m_fixtures.reset();
    m_foundWithin.reset();
    m_areaScale = {};
}

std::optional<GX_MouseTarget> ChannelDetector::Detect(const cv::Mat& frame,
                                                      const ChannelSettings& settings,
                                                      const SizeLimits& limits,
                                                      bool useBackground) {
    Configure(settings, frame.size());
    if (m_view.region.empty()) return std::nullopt;
    TakePicture(frame);
    std::optional<ChangeTest> test;
    if (!m_previous.empty()) test.emplace(m_grey, m_previous);

    Mask mask = SelectByGrey(test);
    if (useBackground) RemoveBackground(mask);
    RemoveThinLines(mask, m_view);
    if (!m_fixtures) m_fixtures.emplace(mask.Size());
    const std::optional<Piece> animal = AssembleAnimal(
        mask, m_fixtures->Pixels(), m_view, m_foundWithin == limits ? Relaxed(limits) : limits);
    m_foundWithin = animal ? std::optional(limits) : std::nullopt;
    if (!animal) return std::nullopt;
    m_fixtures->Learn(mask, *animal);

    GX_MouseTarget target = MeasureShape(*animal, m_view);
    if (test) {
        test->Tolerate(Contrast(*animal) / kContrastPerTolerance);
        MeasureActivity(target, *animal, m_view, m_grey, m_previous, *test);
    }
    m_areaScale.Apply(target);
    return target;
}

void ChannelDetector::Configure(const ChannelSettings& settings, cv::Size frameSize) {
    if (settings == m_settings && frameSize == m_frameSize) return;
    const View view(settings, frameSize);
    if (view.region != m_view.region || frameSize != m_frameSize) ForgetPreviousFrame();
    m_settings = settings;
    m_frameSize = frameSize;
    m_view = view;
    m_fixtures.reset();
    m_selected.reset();
    m_background.reset();
}

void ChannelDetector::TakePicture(const cv::Mat& frame) {
    cv::swap(m_grey, m_previous);
    cv::cvtColor(frame(m_view.region), m_grey, cv::COLOR_BGR2GRAY);
    FollowGrain(MeasureGrain(m_grey));
    m_grey = Smoothed(m_grey);
}

void ChannelDetector::FollowGrain(float grain) {
    const bool first = m_previous.empty();
    m_grain = first ? grain : m_grain + (grain - m_grain) / kGrainAveragingFrames;
    const bool smoothing =
        m_grain > (m_smoothing && !first ? kGrainToStopSmoothing : kGrainToStartSmoothing);
    if (smoothing == m_smoothing) return;
    m_smoothing = smoothing;

    // Pictures can only be compared when both are smoothed or neither is.
    m_previous.release();
    m_background.reset();
}

cv::Mat ChannelDetector::Smoothed(const cv::Mat& grey) const {
    if (!m_smoothing) return grey;
    cv::Mat smooth;
    cv::GaussianBlur(grey, smooth, {3, 3}, 0, 0, cv::BORDER_REPLICATE | cv::BORDER_ISOLATED);
    return smooth;
}

/// A pixel close to a limit stays on its side until it really changes. Otherwise noise and flicker
/// would make the areas of a still animal tremble, which reads as movement.
Mask ChannelDetector::SelectByGrey(const std::optional<ChangeTest>& test) {
    Mask selected = m_view.WithinLimits(m_grey);
    if (test && m_selected) {
        for (const Run& crossed : (*m_selected ^= selected).Runs()) {
            const std::uint8_t* now = m_grey.ptr(crossed.y);
            const std::uint8_t* before = m_previous.ptr(crossed.y);
            for (int x = crossed.begin; x < crossed.end; ++x) {
                if (IsDoubtful(now[x], m_view.RangeAt(crossed.y)) &&
                    !test->Changed(now[x], before[x])) {
                    selected.Flip(x, crossed.y);
                }
            }
        }
    }
    m_selected = selected;
    return selected;
}

void ChannelDetector::RemoveBackground(Mask& mask) {
    if (m_sample.size() != m_frameSize) return;
    if (!m_background) m_background.emplace(Smoothed(m_sample(m_view.region)), m_view);
    m_background->RemoveFrom(mask, m_grey);
}

/// Between the animal and its surroundings, in grey levels.
int ChannelDetector::Contrast(const Piece& animal) const {
    std::int64_t sum = 0;
    for (const Run& run : animal.runs) {
        const std::uint8_t* row = m_grey.ptr(run.y);
        sum += std::accumulate(row + run.begin, row + run.end, 0);
    }
    const int mean = static_cast<int>(sum / animal.area);
    return std::abs(mean - MedianOutside(m_grey, *m_selected).value_or(mean));
}

}  // namespace gavrolex
