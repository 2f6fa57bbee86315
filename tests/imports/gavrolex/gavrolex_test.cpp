/*
 * Feeds painted grey pictures to the animal detector and checks the position, areas and activity
 * it returns. Each picture is turned into a BGR frame and handed over with the room for one
 * target; a channel supplies the contour, the three zone lines and the grey limits. The detector
 * remembers earlier frames, so the order of Detect calls is part of each test, and
 * ForgetPreviousFrame cuts that link. Later tests cover noise, sampled backgrounds, areas too
 * large for 16 bits, several channels and random settings.
 */
#include "imports/gavrolex/gavrolex.h"

#include <array>
#include <climits>
#include <cmath>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace {

constexpr int kWater = 40;
constexpr int kFur = 210;
constexpr char kName[] = "通道1";
// Columns 80 to 120 and rows 60 to 140, so the centre is (100, 100) and the zone lines at 70, 90
// and 120 all cross it.
const cv::Rect kAnimal(80, 60, 41, 81);

// Paints bright rectangles on darker water, or the reverse when a test swaps the values. The
// rectangles must lie inside the 200 x 240 picture, since OpenCV rejects a region that sticks out.
cv::Mat Picture(std::initializer_list<cv::Rect> things, int fur = kFur, int water = kWater) {
    cv::Mat grey(240, 200, CV_8U, cv::Scalar(water));
    for (const cv::Rect& thing : things) grey(thing) = fur;
    return grey;
}

cv::Mat InColour(const cv::Mat& grey) {
    cv::Mat frame;
    cv::cvtColor(grey, frame, cv::COLOR_GRAY2BGR);
    return frame;
}

class Gavrolex : public testing::Test {
protected:
    Gavrolex() {
        detector.SetVideoSize(200, 240);
        AddChannel();
    }

    void AddChannel() {
        detector.AddChannel(kName);
        detector.SetContour(kName, 20, 20, 180, 220);
        // The lines are heights in the picture and run downwards: upper zone, water surface, lower
        // zone.
        detector.SetStruggleUpAreaLine(kName, 70);
        detector.SetWaterSurfaceLine(kName, 90);
        detector.SetStruggleDownAreaLine(kName, 120);
    }

    // Sets the strip at the water line to the same limits as the rest, so that a test can then
    // change one of them alone.
    void SetGreyLimits(int low, int high) {
        detector.SetBinaryMinThresh(kName, low);
        detector.SetBinaryMaxThresh(kName, high);
        detector.SetWaterSurfaceBinaryMinThresh(kName, low);
        detector.SetWaterSurfaceBinaryMaxThresh(kName, high);
    }

    void SampleBackground(const cv::Mat& grey) {
        const cv::Mat frame = InColour(grey);
        detector.SetMouseColorType(GX_NON_UNIFORM_BACKGROUND);
        // The span passes the whole frame as bytes, three per pixel. `frame` is freshly allocated,
        // so its rows follow each other without gaps.
        detector.ResampleBackground(kName, {frame.datastart, frame.dataend});
    }

    /// Without an animal, a target whose area is 0.
    GX_MouseTarget Detect(const cv::Mat& grey) {
        GX_MouseTarget target;
        // The temporary colour frame lives until the end of this statement, so its data pointer is
        // valid for the call and no longer.
        const int count =
            detector.Gavrolex(InColour(grey).data, grey.cols, grey.rows, {&target, 1});
        EXPECT_EQ(count, target.area > 0);
        return target;
    }

    CGavrolex detector;
};

TEST_F(Gavrolex, MeasuresTheAnimalAndWhatChangedInEachZone) {
    GX_MouseTarget target = Detect(Picture({kAnimal}));
    EXPECT_EQ(cv::Point(target.x, target.y), cv::Point(100, 100));
    EXPECT_EQ(target.area, 41 * 81);
    // Rows 60 to 69 lie above the line at 70, and rows 121 to 140 below the line at 120.
    EXPECT_EQ(target.upArea, 41 * 10);
    EXPECT_EQ(target.downArea, 41 * 20);
    // There is no earlier frame to compare with, so a first picture counts as no movement.
    EXPECT_EQ(target.activity, 0);

    target = Detect(Picture({kAnimal + cv::Point(4, 0)}));
    for (const float share : {target.activity, target.upActivity, target.downActivity}) {
        // Four of the 41 columns are newly covered, and the share is the same in each zone because
        // the shape is a rectangle.
        EXPECT_FLOAT_EQ(share, 4.0F / 41);
    }

    // Touches the right edge of the shifted animal, at column 125, and ends above row 70. Its 50
    // new pixels count for the whole and for the upper zone, each divided by the area there
    // including the paw, but not for the lower zone.
    const cv::Rect paw(125, 62, 10, 5);
    target = Detect(Picture({kAnimal + cv::Point(4, 0), paw}));
    EXPECT_FLOAT_EQ(target.activity, 50.0F / (41 * 81 + 50));
    EXPECT_FLOAT_EQ(target.upActivity, 50.0F / (41 * 10 + 50));
    EXPECT_EQ(target.downActivity, 0);

    // Columns 30 to 70 share nothing with the frame before, so all of the animal is new.
    EXPECT_EQ(Detect(Picture({kAnimal - cv::Point(50, 0)})).activity, 1);
    detector.ForgetPreviousFrame();
    EXPECT_EQ(Detect(Picture({kAnimal})).activity, 0);
}

TEST_F(Gavrolex, GreyLimitsAreInclusiveAndTheWaterStripHasItsOwn) {
    SetGreyLimits(20, 90);
    for (const int fur : {19, 20, 90, 91}) {
        // Without this an animal seen with one grey value could influence the result for the next.
        detector.ForgetPreviousFrame();
        const int expected = fur >= 20 && fur <= 90 ? kAnimal.area() : 0;
        // The water is at 200, outside the limits, so here the animal is the dark part of the
        // picture.
        EXPECT_EQ(Detect(Picture({kAnimal}, fur, 200)).area, expected) << fur;
    }
    detector.SetWaterSurfaceBinaryMaxThresh(kName, 30);
    // Grey 50 now fails in the strip alone. Its seven rows are missing from the area, yet the
    // parts above and below still count as one animal.
    EXPECT_EQ(Detect(Picture({kAnimal}, 50, 200)).area, 41 * (81 - 7));
}

TEST_F(Gavrolex, PiecesAreOneAnimalAndTheSizeLimitsApplyToTheWhole) {
    // Together the pieces reach from column 73 to 115 and from row 62 to 155, that is 43 x 94. The
    // widest gap, 12 rows between head and trunk, lies across the water line.
    const cv::Rect head(96, 62, 20, 22), trunk(84, 96, 24, 26), paw(73, 104, 6, 8);
    const cv::Rect tail(94, 127, 2, 15), tip(94, 146, 1, 10);
    const cv::Mat picture = Picture({head, trunk, paw, tail, tip});
    const int area = head.area() + trunk.area() + paw.area() + tail.area() + tip.area();

    const struct {
        gavrolex::SizeLimits limits;
        int area;
    } cases[] = {{{43, 43, 94, 94}, area},
                 {{44, 400, 30, 400}, 0},
                 {{30, 42, 30, 400}, 0},
                 {{30, 400, 95, 400}, 0},
                 {{30, 400, 30, 93}, 0}};
    for (const auto& [limits, expected] : cases) {
        detector.SetMouseSize(limits.widthMin, limits.widthMax, limits.heightMin, limits.heightMax);
        EXPECT_EQ(Detect(picture).area, expected)
            << limits.widthMin << " " << limits.widthMax << " " << limits.heightMin;
    }
}

TEST_F(Gavrolex, KeepsAnAnimalThatSlipsJustUnderTheSizeLimit) {
    const cv::Mat narrow = Picture({{80, 60, 26, 81}});
    EXPECT_EQ(Detect(narrow).area, 0);
    Detect(Picture({kAnimal}));
    // The same picture was rejected above. Right after a frame with the full animal, a width of 26
    // is accepted, so that an animal turning sideways is not lost.
    EXPECT_EQ(Detect(narrow).area, 26 * 81);
}

TEST_F(Gavrolex, GlassSurfaceAndSpecksAreNoAnimalEvenWhereTheyTouchIt) {
    // Bars across the whole contour, two steep lines and small spots, all as bright as fur, so the
    // grey limits cannot tell them from an animal.
    cv::Mat cylinder = Picture(
        {{20, 88, 160, 4}, {20, 195, 160, 16}, {40, 98, 60, 2}, {150, 150, 9, 6}, {70, 130, 2, 2}});
    cv::line(cylinder, {130, 20}, {118, 220}, kFur, 3);
    cv::line(cylinder, {30, 20}, {30, 220}, kFur, 5);
    EXPECT_EQ(Detect(cylinder).area, 0);

    cylinder(kAnimal) = kFur;
    const GX_MouseTarget target = Detect(cylinder);
    // The bars and one line cross the animal, so removing them may cost or add some edge pixels; 3
    // percent is about 99 of 3321.
    EXPECT_NEAR(target.area, kAnimal.area(), 0.03 * kAnimal.area());
    EXPECT_NEAR(target.x, 100, 1);
    EXPECT_NEAR(target.y, 100, 1);
}

TEST_F(Gavrolex, WhatLayApartFromTheAnimalDoesNotBecomeItsLimb) {
    const cv::Rect highlight(140, 141, 3, 50), dropping(105, 145, 10, 8);
    // Twenty frames with the animal well to the left establish both objects as separate things.
    for (int i = 0; i < 20; ++i) Detect(Picture({kAnimal - cv::Point(50, 0), highlight, dropping}));
    // The animal now reaches column 139, right beside the highlight at 140, and ends four rows
    // above the dropping. Neither may be added to its area.
    EXPECT_EQ(Detect(Picture({kAnimal + cv::Point(19, 0), highlight, dropping})).area,
              kAnimal.area());
}

TEST_F(Gavrolex, AStillAnimalStaysWellUnderTheDefaultThresholdsAndAMovingOneDoesNot) {
    const struct {
        const char* name;
        int fur, water;
        double noise, gain, offset;
        bool waves;
    } cases[] = {{"heavy noise", kFur, kWater, 20, 0, 0, false},
                 {"low contrast", 150, 110, 8, 0, 0, false},
                 {"fur near the limit", 136, kWater, 3, 0.02, 0, false},
                 {"lamp flicker", kFur, 70, 3, 0.12, 0, false},
                 {"camera control", kFur, kWater, 2, 0, 5, false},
                 {"waves in front", kFur, kWater, 2, 0, 0, true}};
    // A default RNG starts from a fixed seed, so the noise is the same in each run.
    cv::RNG random;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AddChannel();
        // Makes one camera frame and measures it. The effects are applied in order: waves, blur,
        // then noise and brightness together. `number` drives the waves and the flicker, `shift`
        // moves the animal.
        const auto film = [&](int number, int shift) {
            cv::Mat grey = Picture({kAnimal + cv::Point(shift, 0)}, c.fur, c.water);
            // A six-row band near the water line is painted over the animal too, and moves down by
            // 0, 1 or 2 rows in turn.
            if (c.waves) grey.rowRange(86 + number % 3, 92 + number % 3) = 100;
            cv::GaussianBlur(grey, grey, {5, 5}, 0);
            // Noise has negative values, so it needs a float picture.
            cv::Mat noise(grey.size(), CV_32F);
            random.fill(noise, cv::RNG::NORMAL, 0, c.noise);
            const double swing = std::sin(2.0 * number);
            // The inputs differ in type, so the output type has to be named; results are clipped
            // to 0 to 255. Since `swing` runs from -1 to 1, a gain of 0.12 changes the brightness
            // by up to 12 percent.
            cv::addWeighted(grey, 1 + c.gain * swing, noise, 1, c.offset * swing, grey, CV_8U);
            return Detect(grey);
        };
        constexpr int kFrames = 12;
        GX_MouseTarget previous = film(0, 0);
        double activity = 0, areaChange = 0;
        for (int number = 1; number <= kFrames; ++number) {
            const GX_MouseTarget target = film(number, 0);
            // Without a found animal the low activity below would prove nothing, and the next
            // frame's area ratio would divide by zero.
            ASSERT_GT(target.area, 0.7 * kAnimal.area());
            activity += target.activity / kFrames;
            areaChange += std::abs(1.0 * target.area / previous.area - 1) / kFrames;
            previous = target;
        }
        EXPECT_LT(activity, 0.005);
        EXPECT_LT(areaChange, 0.01);
        // Three columns of 41 are about 0.07 of the animal, well over the 0.03 asked for here.
        EXPECT_GT(film(kFrames + 1, 3).activity, 0.03);
    }
}

TEST_F(Gavrolex, TheSampledBackgroundCountsOnlyForTheNonUniformAlgorithm) {
    const cv::Rect lamp(30, 150, 100, 60);
    detector.SetMouseColorType(GX_NON_UNIFORM_BACKGROUND);
    // With no sample taken yet, the lamp is as good an animal as any other bright shape.
    EXPECT_EQ(Detect(Picture({lamp})).area, lamp.area());

    SampleBackground(Picture({lamp}));
    // Lamp and water are both a tenth brighter than in the sample, as after a change of light.
    // Such an even change must not count as an animal.
    EXPECT_EQ(Detect(Picture({lamp}, kFur * 1.1, kWater * 1.1)).area, 0);
    EXPECT_EQ(Detect(Picture({lamp, kAnimal})).area, kAnimal.area());

    // A hand that covers the lamp for a while does not leave an animal behind.
    for (int i = 0; i < 5; ++i) Detect(Picture({}));
    for (int i = 0; i < 5; ++i) Detect(Picture({lamp}));
    EXPECT_EQ(Detect(Picture({lamp})).area, 0);

    detector.SetMouseColorType(GX_UNIFORM_BACKGROUND);
    // This algorithm ignores the sample, so the lamp is found again.
    EXPECT_EQ(Detect(Picture({lamp})).area, lamp.area());
}

TEST_F(Gavrolex, AnAnimalInTheSampledBackgroundHidesNeitherItselfNorWhatIsBehindIt) {
    const auto scene = [](int shift) {
        cv::Mat grey = Picture({{100, 110, 70, 60}}, 160);
        grey(kAnimal + cv::Point(shift, 0)) = kFur;
        return grey;
    };
    // The sample shows the animal in front of a grey box that it partly covers, so the background
    // is wrong at that place.
    SampleBackground(scene(0));
    // With the animal away to the left, these frames show the detector what was hidden behind it.
    for (int i = 0; i < 10; ++i) Detect(scene(-50));
    // Includes 0, the very place where the animal stood in the sample, and -10, which overlaps
    // that place.
    for (const int shift : {-50, -10, 0, 30}) {
        EXPECT_EQ(Detect(scene(shift)).area, kAnimal.area()) << shift;
    }
}

// A 400 x 400 animal has 160000 pixels, far above SHRT_MAX, so areas are reported on a smaller
// scale. The test therefore compares ratios, which the scaling must keep.
TEST_F(Gavrolex, AreasOfAHugeAnimalFitSixteenBitsAndKeepTheirChanges) {
    detector.SetContour(kName, 0, 0, 640, 480);
    const auto areaOf = [&](int width, int height) {
        cv::Mat grey(480, 640, CV_8U, cv::Scalar(kWater));
        grey({20, 20, width, height}) = kFur;
        const GX_MouseTarget target = Detect(grey);
        EXPECT_LE(target.area, SHRT_MAX);
        // The animal starts at row 20, so 101 of its rows, 20 to 120, are not below the lower
        // line. The lower area must be scaled by the same factor as the whole.
        EXPECT_NEAR(1.0 * target.downArea / target.area, (height - 101.0) / height, 0.001);
        return 1.0 * target.area;
    };
    const double full = areaOf(400, 400);
    EXPECT_NEAR(areaOf(380, 400) / full, 0.95, 0.001);

    // An area that swings round the limit is not scaled anew in every frame.
    const double above = areaOf(166, 200);
    EXPECT_NEAR(areaOf(160, 200) / above, 160.0 / 166, 0.001);
    // Well below the limit the scale is dropped, and real pixels are reported again.
    EXPECT_EQ(areaOf(100, 200), 100 * 200);
}

TEST_F(Gavrolex, GivesTargetsInChannelOrderAndNoMoreThanFit) {
    const cv::Mat frame = InColour(Picture({{30, 60, 40, 80}, {120, 60, 40, 80}}));
    // The corners are given in reverse order and still mean the right half of the picture.
    detector.SetContour(kName, 200, 240, 100, 0);
    detector.AddChannel("left");
    // Reaches past the frame on three sides; the part inside is the left half.
    detector.SetContour("left", -50, -50, 100, 900);

    std::array<GX_MouseTarget, 2> targets;
    EXPECT_EQ(detector.Gavrolex(frame.data, 200, 240, {}), 0);
    EXPECT_EQ(detector.Gavrolex(frame.data, 200, 240, std::span(targets).first(1)), 1);
    // There was room for one target, so the second entry must stay untouched.
    EXPECT_EQ(targets[1].area, 0);
    ASSERT_EQ(detector.Gavrolex(frame.data, 200, 240, targets), 2);
    EXPECT_GT(targets[0].x, 100);
    EXPECT_LT(targets[1].x, 100);

    detector.DeleteChannel(kName);
    // With the first channel deleted, "left" moves up to the first entry.
    ASSERT_EQ(detector.Gavrolex(frame.data, 200, 240, targets), 1);
    EXPECT_LT(targets[0].x, 100);
}

TEST_F(Gavrolex, AnySettingsFramesAndNamesAreSafe) {
    cv::RNG random;
    // One time in three an extreme value, otherwise a number from -20 to 259, which straddles the
    // edges of the pictures.
    const auto any = [&] {
        constexpr int kOdd[] = {INT_MIN, -1, 0, 1, INT_MAX};
        return random(3) == 0 ? kOdd[random(std::size(kOdd))] : random.uniform(-20, 260);
    };
    EXPECT_EQ(detector.Gavrolex(nullptr, 200, 240, {}), 0);
    int found = 0;
    for (int round = 0; round < 400; ++round) {
        // Each seventh round addresses a channel that does not exist; the settings below must then
        // do nothing harmful.
        const std::string name = round % 7 == 0 ? "unknown" : kName;
        detector.SetContour(name, any(), any(), any(), any());
        detector.SetWaterSurfaceLine(name, any());
        detector.SetStruggleUpAreaLine(name, any());
        detector.SetStruggleDownAreaLine(name, any());
        detector.SetBinaryMinThresh(name, any());
        detector.SetWaterSurfaceBinaryMaxThresh(name, any());
        // The minimum sizes stay at 20 or less, so that animals can still be found and the final
        // count means something.
        detector.SetMouseSize(std::min(any(), 20), INT_MAX, std::min(any(), 20), INT_MAX);
        detector.DeleteChannel("unknown");

        // Each fifth picture is a single row high, the others up to 140 rows. The pixels are
        // uninitialised until the fill below.
        cv::Mat grey(round % 5 == 0 ? 1 : 1 + random(140), 1 + random(140), CV_8U);
        // In odd rounds the announced size stays as it was and no longer matches the frame that is
        // passed.
        if (round % 2 == 0) detector.SetVideoSize(grey.cols, grey.rows);
        for (int i = 0; i < 3; ++i) {
            random.fill(grey, cv::RNG::UNIFORM, 0, 1 + random(256));
            cv::circle(grey, cv::Point(random(100), random(100)), 30, kFur, cv::FILLED);
            // The first picture of a round becomes the background for all three.
            if (i == 0) SampleBackground(grey);
            const GX_MouseTarget target = Detect(grey);
            found += target.area > 0;
            // Holds without an animal too, since the position is then expected inside the picture
            // as well.
            ASSERT_TRUE(cv::Rect({}, grey.size()).contains({target.x, target.y}));
            for (const float share : {target.activity, target.upActivity, target.downActivity}) {
                ASSERT_TRUE(share >= 0 && share <= 1);
            }
        }
    }
    // Guards against a loop that passes because nothing was ever found: over 50 of the 1200
    // pictures must give an animal.
    EXPECT_GT(found, 50);
}

}  // namespace
