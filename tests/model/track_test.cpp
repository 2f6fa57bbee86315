/*
 * Checks how records share the sample arrays of one channel, and how samples become a polyline and
 * a picture. The tests set up a global platform with the channel 通道1, run records against it, and
 * read the samples back through GetArrays, which gives null when the record has no right to them.
 */
#include <gtest/gtest.h>

#include "model/track_picture.h"
#include "model/track_record.h"

namespace {

class Track : public testing::Test {
protected:
    // The member record is constructed before this body runs and destroyed after the platform is
    // reset, so a record must cope with having no platform at either end.
    Track() {
        g_pPlatform = std::make_unique<CPlatform>();
        g_pPlatform->AddChannel(MakeCounted<CChannel>("通道1"));
    }
    ~Track() override { g_pPlatform.reset(); }

    static FrameSample At(short x, short y) { return {.x = x, .y = y}; }

    CTrackRecord record{"A-动物 1"};
};

TEST_F(Track, NoOtherRecordCanDisturbARunningTest) {
    auto other = std::make_unique<CTrackRecord>("A-动物 2");
    other->AttachChannel("通道1");
    ASSERT_TRUE(record.BeginTest("通道1"));
    record.AppendSample(At(1, 2));

    // Being attached to the channel is not enough: while another record runs its test there, this
    // one sees no arrays.
    EXPECT_EQ(other->GetArrays(), nullptr);
    EXPECT_FALSE(other->BeginTest("通道1"));
    other->AppendSample(At(3, 4));
    other->ClearSamples();
    other->ResetData();
    other.reset();
    // Even the owner cannot clear or reset its samples during its own test.
    record.ClearSamples();
    record.ResetData();

    ASSERT_EQ(record.GetArrays()->samples.GetCount(), 1);
    EXPECT_EQ(record.GetArrays()->samples.Last(), At(1, 2));
}

TEST_F(Track, AFinishedTestKeepsItsSamplesUntilItIsStored) {
    record.BeginTest("通道1");
    record.AppendSample(At(1, 2));
    ASSERT_TRUE(record.EndTest());
    // The test has ended but is not stored, so this must discard nothing, and the next test on the
    // channel must not overwrite it.
    record.ClearSamples();

    CTrackRecord next("A-动物 2");
    ASSERT_TRUE(next.BeginTest("通道1"));
    next.AppendSample(At(3, 4));
    ASSERT_TRUE(record.HasUnstoredTest());
    EXPECT_EQ(record.GetArrays()->samples.Last(), At(1, 2));

    record.MarkStored();
    EXPECT_EQ(record.GetArrays(), nullptr);
}

TEST_F(Track, ARecordOfADeletedChannelSeesNoArrays) {
    record.AttachChannel("通道1");
    record.AppendSample(At(1, 2));
    g_pPlatform->DeleteChannel("通道1");
    // The channel is gone, so this sample is dropped without harm.
    record.AppendSample(At(3, 4));
    EXPECT_EQ(record.GetArrays(), nullptr);
    EXPECT_TRUE(record.IsEmpty());
}

TEST_F(Track, ThePolylineKeepsEverySecondSampleThatMovedFarEnough) {
    const FrameSample samples[] = {At(0, 0),   At(5, 5),   At(90, 90),
                                   At(64, 32), At(90, 90), At(66, 34)};
    // (5, 5) is too close to its predecessor and drops out. Of the other five, every second one
    // stays: (0, 0), (64, 32) and (66, 34), which makes two curves of 201 points. (66, 34) passes
    // because distance is measured from the preceding (90, 90), before the halving.
    const std::vector<Point> points = BuildTrackPolyline(samples);
    ASSERT_EQ(points.size(), 2 * 201u);
    EXPECT_EQ(points[0], (Point{0, 0}));
    EXPECT_EQ(points[201], (Point{64, 32}));
    // Half way along the first curve, whose control points are (0, 0) and (55, 28).
    EXPECT_EQ(points[100], (Point{28, 14}));
    EXPECT_TRUE(BuildTrackPolyline({}).empty());
}

TEST_F(Track, ThePictureLeavesOutLinesBeyondTheOutlineButNotTheDots) {
    cv::Mat image(480, 640, CV_8UC3, cv::Scalar::all(0));
    record.AttachChannel("通道1");
    EXPECT_FALSE(record.DrawTrack(image));
    record.AppendSample(At(128, 128));
    record.AppendSample(At(300, 128));
    ASSERT_TRUE(record.DrawTrack(image));

    // Either row counts, so a curve point truncated from just under 128 still passes.
    const auto greenNear = [&](int x) {
        return image.at<cv::Vec3b>(127, x) == cv::Vec3b(0, 255, 0) ||
               image.at<cv::Vec3b>(128, x) == cv::Vec3b(0, 255, 0);
    };
    EXPECT_TRUE(greenNear(170));
    EXPECT_FALSE(greenNear(250));
    // Pixels are addressed as row, column and stored as blue, green, red: the first sample has a
    // red dot, the last a blue one, though that one lies beyond the outline.
    EXPECT_EQ(image.at<cv::Vec3b>(130, 128), cv::Vec3b(0, 0, 255));
    EXPECT_EQ(image.at<cv::Vec3b>(130, 300), cv::Vec3b(255, 0, 0));
    EXPECT_EQ(image.at<cv::Vec3b>(0, 0), cv::Vec3b(255, 255, 255));
}

}  // namespace
