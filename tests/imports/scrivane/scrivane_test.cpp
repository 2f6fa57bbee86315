/*
 * Draws labels on plain grey frames and judges them by the pixels that changed, with no reference
 * pictures. Labelled draws and returns the greys, and Extent turns them into the label's
 * rectangle, which the placement tests compare.
 */
#include "imports/scrivane/scrivane.h"

#include <climits>

#include <opencv2/imgproc.hpp>

#include "support/ui/ui_test.h"

namespace {

constexpr LabelStyle kStyle{2, 15.0f, 0.1f, 10.0f};
constexpr int kMiddleGrey = 128;
const cv::Size kSize(121, 90);

/// The greys of a plain frame after labelling. Rows around the frame catch stray writes.
cv::Mat Labelled(const char* text, cv::Point at, int grey = kMiddleGrey, cv::Size size = kSize) {
    constexpr int kGuardRows = 40;
    cv::Mat memory(size.height + 2 * kGuardRows, size.width, CV_8UC3, cv::Scalar::all(grey));
    cv::Mat frame = memory.rowRange(kGuardRows, kGuardRows + size.height);
    DrawFrameLabel(frame.data, size.width, size.height, text, at.x, at.y, kStyle);
    cv::Mat greys;
    cv::cvtColor(frame, greys, cv::COLOR_BGR2GRAY);
    // With the frame wiped, whatever still differs from grey was written outside it. The greys
    // must be taken before this.
    frame.setTo(grey);
    EXPECT_EQ(cv::countNonZero(memory.reshape(1) != grey), 0);
    return greys;
}

// Finds the label only on a kMiddleGrey frame; the rectangle is empty if nothing was drawn.
cv::Rect Extent(const cv::Mat& greys) {
    return cv::boundingRect(greys != kMiddleGrey);
}

using Scrivane = UiTest;

TEST_F(Scrivane, ChineseTextShowsOnLightAndDark) {
    EXPECT_GT(cv::countNonZero(Labelled("漂浮", {20, 30}, 0) > 200), 100);
    EXPECT_GT(cv::countNonZero(Labelled("漂浮", {20, 30}, 255) < 55), 100);
    // A font without these characters would draw the same boxes for both.
    EXPECT_GT(cv::countNonZero(Labelled("漂浮", {20, 30}) != Labelled("挣扎", {20, 30})), 100);
}

TEST_F(Scrivane, WholeLabelStaysInsideTheFrame) {
    const cv::Size label = Extent(Labelled("挣扎", {20, 30})).size();
    EXPECT_GT(label.height, 15);
    // The furthest top left corner that keeps the label whole: a label of 40 by 20 could start at
    // (81, 70) at the most. Each coordinate asked for is expected to be held between 0 and this.
    const cv::Point last(kSize - label);
    const std::pair<cv::Point, cv::Point> cases[] = {
        {{20, 30}, {20, 30}},     {{-7, 30}, {0, 30}},          {{118, 30}, {last.x, 30}},
        {{20, 89}, {20, last.y}}, {{INT_MIN, INT_MIN}, {0, 0}}, {{INT_MAX, INT_MAX}, last}};
    for (const auto& [asked, expected] : cases) {
        EXPECT_EQ(Extent(Labelled("挣扎", asked)), cv::Rect(expected, label)) << asked;
    }
}

TEST_F(Scrivane, TinyFrameAndBlankTextAreSafe) {
    EXPECT_FALSE(Extent(Labelled("漂浮", {3, 3}, kMiddleGrey, {9, 7})).empty());
    EXPECT_TRUE(Extent(Labelled("", {3, 3})).empty());
    EXPECT_TRUE(Extent(Labelled(" ", {3, 3})).empty());
    DrawFrameLabel(nullptr, 0, 0, "漂浮", 0, 0, kStyle);
}

}  // namespace
