/*
 * Tests CCameraCapture against scripted devices and a clock that the tests move. The scripted
 * camera asks NextPicture for its frames, so a test changes what the camera sees by replacing
 * m_picture, and an empty one is a failed grab. GrabFrame takes pictures in and CopyLastFrame
 * hands out the last good one. A dead camera shows itself when that copy starts to fail.
 */
#include "video/camera_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/camera/scripted_camera.h"
#include "support/stepped_clock.h"

using testing::Each;
using testing::ElementsAre;

namespace {

constexpr int kWidth = 8;
constexpr int kHeight = 6;
constexpr int kTickMs = 50;

// Gives the three bytes of a pixel the same value, so that Each can check a whole buffer.
cv::Mat Grey(int value, cv::Size size = {kWidth, kHeight}) {
    return {size, CV_8UC3, cv::Scalar::all(value)};
}

class CameraCapture : public testing::Test {
protected:
    cv::Mat NextPicture() {
        // A failed grab can cost simulated time, like one that waits for its timeout.
        if (m_picture.empty()) m_clock.Advance(m_failureTakesMs);
        return m_picture;
    }

    /// Runs the pages' timers until the copy fails, for a minute at most; gives the time passed.
    std::int64_t MsUntilStopped(bool grabbing = true) {
        // A result of 60'000 means that the limit was reached, after 1200 ticks of 50 ms.
        const std::int64_t start = m_clock.NowMs();
        do {
            m_clock.Advance(kTickMs);
            if (grabbing) m_camera.GrabFrame();
        } while (m_camera.CopyLastFrame(m_copy) && m_clock.NowMs() - start < 60'000);
        return m_clock.NowMs() - start;
    }

    SteppedClock m_clock;
    cv::Mat m_picture = Grey(10);
    int m_failureTakesMs = 0;
    // Its callback reads m_clock, m_picture and m_failureTakesMs, which are therefore declared
    // first.
    ScriptedCamera m_devices{[this] { return NextPicture(); }, {"甲", "乙"}};
    CCameraCapture m_camera{kWidth, kHeight};
    CFrameBuffer m_copy{kWidth, kHeight};
};

TEST_F(CameraCapture, OpensEachDeviceOnceAndRefusesTheRunningOne) {
    EXPECT_THAT(m_camera.GetCameraNames(), ElementsAre("甲", "乙"));
    EXPECT_EQ(m_camera.GrabFrame(), nullptr);
    EXPECT_FALSE(m_camera.Open(-1));
    EXPECT_TRUE(m_camera.Open(0));
    EXPECT_FALSE(m_camera.Open(0));
    // An unknown index leaves the running camera alone, unlike a device that fails to open.
    EXPECT_FALSE(m_camera.Open(2));
    EXPECT_TRUE(m_camera.IsRunning());
    m_camera.Stop();
    EXPECT_TRUE(m_camera.Open(0));
    EXPECT_TRUE(m_camera.Open(1));
    EXPECT_THAT(m_devices.opened, ElementsAre(0, 1));
}

TEST_F(CameraCapture, FirstCameraWorksAgainAfterAnotherFailedToOpen) {
    ASSERT_TRUE(m_camera.Open(0));
    m_devices.busy = true;
    EXPECT_FALSE(m_camera.Open(1));
    EXPECT_FALSE(m_camera.IsRunning());
    m_devices.busy = false;
    EXPECT_TRUE(m_camera.Open(0));
    EXPECT_NE(m_camera.GrabFrame(), nullptr);
}

TEST_F(CameraCapture, CopiesTheLastGoodFrameWithoutLabelsWhileRunning) {
    ASSERT_TRUE(m_camera.Open(0));
    std::uint8_t* frame = m_camera.GrabFrame();
    ASSERT_NE(frame, nullptr);
    // Changes the returned frame as a drawn label would; the copy must not show it.
    frame[0] = 255;
    m_picture = cv::Mat();
    EXPECT_EQ(m_camera.GrabFrame(), nullptr);
    EXPECT_TRUE(m_camera.CopyLastFrame(m_copy));
    EXPECT_THAT(m_copy.GetBytes(), Each(10));

    m_camera.Stop();
    m_picture = Grey(20);
    EXPECT_NE(m_camera.GrabFrame(), nullptr);
    EXPECT_FALSE(m_camera.CopyLastFrame(m_copy));
    EXPECT_THAT(m_copy.GetBytes(), Each(10));
}

TEST_F(CameraCapture, NoPictureFromBeforeItWasOpenedIsCopied) {
    for (int grey = 20; const int index : {0, 0, 1}) {
        m_camera.Stop();
        m_picture = Grey(++grey);
        // No GrabFrame comes between, so Open itself has to fetch a picture, also when the index
        // is the one used before.
        ASSERT_TRUE(m_camera.Open(index) && m_camera.CopyLastFrame(m_copy));
        EXPECT_THAT(m_copy.GetBytes(), Each(grey));
    }
    m_picture = cv::Mat();
    EXPECT_FALSE(m_camera.Open(0));
    EXPECT_FALSE(m_camera.IsRunning());
}

// The left half has the picture's width as its grey and the right half has 200. A 32 x 18 picture
// kept in proportion would fill only 4.5 of the 6 rows, so 200 in the last byte shows that it is
// stretched over the whole frame.
TEST_F(CameraCapture, ScalesAPictureOfAnotherSize) {
    ASSERT_TRUE(m_camera.Open(0));
    for (const cv::Size size : {cv::Size(4, 3), cv::Size(32, 18)}) {
        m_picture = Grey(size.width, size);
        m_picture.colRange(size.width / 2, size.width).setTo(200);
        ASSERT_NE(m_camera.GrabFrame(), nullptr);
        ASSERT_TRUE(m_camera.CopyLastFrame(m_copy));
        EXPECT_EQ(m_copy.GetBytes().front(), size.width);
        EXPECT_EQ(m_copy.GetBytes()[kWidth * 3 - 1], 200);
        EXPECT_EQ(m_copy.GetBytes().back(), 200);
    }
}

TEST_F(CameraCapture, UnpluggedCameraStopsAfterTwoSecondsAndCanBeOpenedAgain) {
    ASSERT_TRUE(m_camera.Open(0));
    EXPECT_EQ(MsUntilStopped(), 60'000);
    m_devices.Unplug();
    EXPECT_EQ(MsUntilStopped(), 2000);
    EXPECT_FALSE(m_camera.IsRunning());
    EXPECT_FALSE(m_camera.Open(0));

    m_devices.PlugIn();
    EXPECT_TRUE(m_camera.Open(0));
    EXPECT_EQ(MsUntilStopped(), 60'000);
}

TEST_F(CameraCapture, FrozenPictureStopsItWhenGrabsTimeOutOrNobodyGrabs) {
    ASSERT_TRUE(m_camera.Open(0));
    EXPECT_EQ(MsUntilStopped(false), 2000);

    ASSERT_TRUE(m_camera.Open(0));
    m_picture = cv::Mat();
    m_failureTakesMs = kGrabTimeoutMs;
    // A round costs a tick and a full timeout, and the second one reaches the limit.
    EXPECT_EQ(MsUntilStopped(), 2 * (kTickMs + kGrabTimeoutMs));
}

// A long gap between calls is no sign of a dead camera, not even after one failed grab. The good
// grab that ends a round clears the failure, so three rounds do not add up to a stop.
TEST_F(CameraCapture, PausesOfTheProgramAndShortDropOutsDoNotStopIt) {
    ASSERT_TRUE(m_camera.Open(0));
    m_failureTakesMs = kGrabTimeoutMs;
    for (int round = 0; round < 3; ++round) {
        m_clock.Advance(60'000);
        EXPECT_TRUE(m_camera.CopyLastFrame(m_copy));
        m_picture = cv::Mat();
        EXPECT_EQ(m_camera.GrabFrame(), nullptr);
        m_clock.Advance(60'000);
        EXPECT_TRUE(m_camera.CopyLastFrame(m_copy));
        m_picture = Grey(10);
        EXPECT_NE(m_camera.GrabFrame(), nullptr);
    }
}

}  // namespace
