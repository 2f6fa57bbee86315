/*
 * Holds the detector to rough accuracy limits on every named scene, by channel and on average, and
 * ties the sample scene to the default settings. The scene names come from Scene::Names(), so a
 * scene added there is tested without a change here.
 */
#include "scenes/accuracy.h"

#include <gtest/gtest.h>

#include "analysis/detector_setup.h"
#include "support/temp_folder.h"

namespace {

class SceneAccuracy : public testing::TestWithParam<std::string_view> {};

// Long enough for a change of state in every channel. A bout that the end cuts short is not counted
// and can cost one channel an eighth of this time, so the exact aims are left to measure-accuracy.
TEST_P(SceneAccuracy, AnimalsAreFoundAndTheirStatesAreRight) {
    const TempFolder folder;
    const Scene scene(GetParam(), 12);
    const std::vector<Accuracy> channels = MeasureAccuracy(scene, folder / "scene.avi");
    ASSERT_EQ(std::ssize(channels), scene.ChannelCount());
    double wrong = 0;
    double floatingError = 0;
    for (const Accuracy& channel : channels) {
        // An occupied channel may miss its animal in 1 percent of the measure, while an empty one
        // must report none at all.
        EXPECT_NEAR(channel.found, channel.occupied ? 100 : 0, channel.occupied ? 1 : 0);
        if (!channel.occupied) continue;
        EXPECT_GE(channel.stateRight, 85);
        // Divides by all channels, the empty ones included: with one of two channels occupied and
        // 90 percent right, this adds 10 / 2 = 5.
        wrong += (100 - channel.stateRight) / channels.size();
        floatingError += channel.floatingError / channels.size();
    }
    EXPECT_LE(wrong, 7);
    EXPECT_NEAR(floatingError, 0, 4);
}

INSTANTIATE_TEST_SUITE_P(, SceneAccuracy, testing::ValuesIn(Scene::Names()), [](const auto& test) {
    std::string name(test.param);
    // Test names may hold only letters, digits and underscores, so the dashes of scene names have
    // to go.
    std::ranges::replace(name, '-', '_');
    return name;
});

TEST(SampleScene, ItsFirstChannelIsANewChannelOfANewPlatform) {
    const Scene scene("sample", 1);
    CPlatform untouched;
    untouched.AddChannel(MakeCounted<CChannel>(ChannelNameOf(1)));
    CGavrolex plain, suited;
    SetUpDetector(plain, untouched);
    SetUpDetector(suited, *scene.MakePlatform());

    // Both detectors get the same frames in the same order, so a difference in the results can
    // come only from their settings.
    for (int number = 0; number < scene.FrameCount(); ++number) {
        const cv::Mat frame = scene.Frame(number);
        GX_MouseTarget a, b;
        ASSERT_EQ(plain.Gavrolex(frame.data, frame.cols, frame.rows, {&a, 1}), 1);
        suited.Gavrolex(frame.data, frame.cols, frame.rows, {&b, 1});
        EXPECT_EQ(std::tie(a.x, a.y, a.area, a.upArea, a.downArea, a.activity),
                  std::tie(b.x, b.y, b.area, b.upArea, b.downArea, b.activity));
    }
    EXPECT_EQ(scene.SetupText().find("Thresh"), std::string::npos);
}

}  // namespace
