// A camera that stops giving pictures while tests run on it.

#include "page_test.h"
#include "video/camera_capture.h"

namespace {

constexpr int kCameraTickMs = 66;
constexpr int kNewFrames = 45;
/// Longer than the camera is given before it counts as gone.
constexpr int kSilenceMs = 2500;

/// The camera grabs only when the test says so, just before a tick of the page: each tick then
/// copies a picture that it has not seen, or, once the grabs stop, the last one again.
class SilentCamera : public AcquisitionTest {
protected:
    SilentCamera() {
        UsePlatform(m_scene);
        camera.emplace([this] { return m_scene.Frame(m_next % m_scene.FrameCount()); });
        g_pCamera = std::make_unique<CCameraCapture>(m_scene.Width(), m_scene.Height());
        g_pCamera->Open(0);
    }

    /// The scene from its start again, one frame a tick.
    void Rewind() { m_next = 0; }
    void GiveNewFrames(int ticks) {
        for (int tick = 0; tick < ticks; ++tick) {
            ++m_next;
            g_pCamera->GrabFrame();
            Advance(kCameraTickMs);
        }
    }

private:
    Scene m_scene = SmallScene(10);
    int m_next = 0;
};

TEST_F(SilentCamera, ATrackEndsAtTheLastNewFrameAsIfStoppedThereByHand) {
    // The same frames at the same times, once stopped by hand and once followed by silence.
    const auto test = [this](bool silence) {
        Rewind();
        user->Play();
        const CTrackRecord& record = StartAnimal(1);
        GiveNewFrames(kNewFrames);
        if (silence) {
            const int real = SampleCount(record);
            Advance(kSilenceMs / 2);
            // Until the camera is given up, its last picture is taken for the animal's.
            EXPECT_GT(SampleCount(record), real);
            Advance(kSilenceMs / 2);
            EXPECT_FALSE(g_bTestRunning);
        } else {
            user->StopTest("通道1");
            notices.Take();
            user->StopPlay();
        }
        return record.TrackName;
    };
    const std::string byHand = test(false);
    const std::string silenced = test(true);

    Reopen();
    const TrackResult expected = ResultOf(byHand);
    const TrackResult stored = ResultOf(silenced);
    // The test begins after its first tick; every later one gives it a sample.
    ASSERT_EQ(std::ssize(expected.samples), kNewFrames - 1);
    ASSERT_EQ(stored.samples.size(), expected.samples.size());
    EXPECT_TRUE(stored.samples == expected.samples);
    EXPECT_EQ(stored.runs, expected.runs);
    EXPECT_EQ(stored.activity, expected.activity);
    EXPECT_EQ(stored.indicators, expected.indicators);
    EXPECT_EQ(stored.duration, expected.duration);
}

TEST_F(SilentCamera, ATestThatSawOnlyTheFrozenPictureEndsEmptyAndStaysUntested) {
    user->Play();
    GiveNewFrames(5);
    const CTrackRecord& record = StartAnimal(2);
    Advance(kSilenceMs / 2);
    ASSERT_GT(SampleCount(record), 0);
    Advance(kSilenceMs / 2);

    EXPECT_THAT(notices.TakeTexts(), ElementsAre(kNoSamples));
    EXPECT_FALSE(record.Tested);
    EXPECT_EQ(user->Tree().GetItemLook(record.TrackName), LookState::Normal);
    EXPECT_EQ(store.CountRows("TrackAnalyze"), 0);
}

}  // namespace
