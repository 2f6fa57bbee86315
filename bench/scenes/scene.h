#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <opencv2/core/mat.hpp>

#include "model/platform.h"
#include "scenes/behaviour.h"
#include "scenes/design.h"

/// A made-up film of forced swim tests whose truth is known; always the same for one name.
///
/// | name | picture | shows |
/// |---|---|---|
/// | sample | 640 x 480, 25/s | four white animals; the first needs only a new channel's defaults |
/// | white-on-dark | 640 x 480, 30/s | two large animals, bright glass, strong noise and flicker |
/// | black-on-light | 480 x 240, 15/s | two animals cut by a bright water line |
/// | cluttered | 480 x 240, 25/s | two animals, absent from frame 0, which is the background |
/// | cluttered-late-sample | 480 x 240, 30/s | the same; the background is the last frame |
/// | sixteen | 640 x 480, 25/s | 16 white animals |
/// | empty | 320 x 240, 25/s | a cylinder without an animal |
///
/// Bouts last 5 to 10 s and begin in the order swimming, floating, struggling. Channel 0 starts
/// with swimming, channel 1 with floating, and so on: a second of three channels shows every state.
class Scene {
public:
    static constexpr double kDefaultSeconds = 60;

    static std::vector<std::string_view> Names();

    /// Throws `std::runtime_error` for an unknown name. Frames are painted only when asked for.
    explicit Scene(std::string_view name, double seconds = kDefaultSeconds);

    int Width() const { return m_design.size.width; }
    int Height() const { return m_design.size.height; }
    int FrameRate() const { return m_design.frameRate; }
    int FrameCount() const { return m_frameCount; }
    int ChannelCount() const { return static_cast<int>(m_design.cylinders.size()); }

    /// A BGR picture without padding, for `number` from 0 to below `FrameCount`.
    cv::Mat Frame(int number) const;

    /// As XVID. False when the file cannot be written.
    bool WriteAvi(const std::filesystem::path& path) const;

    /// What the animal does, in seconds from the first frame; empty for an empty cylinder.
    const std::vector<StateRun>& Bouts(int channel) const { return m_animals.at(channel).bouts; }
    std::optional<State> StateAt(int channel, double t) const;

    /// The set-up that suits the scene, as `score-video` reads it.
    std::string SetupText() const;

    /// The same as a platform without a name or a source, with any backgrounds sampled.
    std::unique_ptr<CPlatform> MakePlatform() const;

private:
    struct Animal {
        std::vector<StateRun> bouts;
        std::vector<scenes::Pose> poses;
    };

    void AddNoiseAndFlicker(cv::Mat& grey, int number) const;

    scenes::Design m_design;
    int m_frameCount;
    std::vector<Animal> m_animals;
    cv::Mat m_backdrop;
    cv::Mat m_noise;
};
