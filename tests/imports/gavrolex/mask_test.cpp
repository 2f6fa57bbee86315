/*
 * Compares a mask's growing, opening and splitting with OpenCV's dilation, opening and component
 * count on the same random bitmaps.
 */
#include "imports/gavrolex/mask.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "imports/gavrolex/pieces.h"

namespace {

using gavrolex::Mask;

int Mismatches(const Mask& mask, const cv::Mat& expected) {
    cv::Mat bytes = cv::Mat::zeros(mask.Size(), CV_8U);
    for (const auto& run : mask.Runs()) bytes.row(run.y).colRange(run.begin, run.end) = 255;
    return cv::countNonZero(bytes != expected);
}

TEST(Mask, AgreesWithOpenCvAcrossWordsAndBorders) {
    cv::RNG random;
    for (const int width : {1, 63, 64, 65, 200}) {
        cv::Mat bytes(90, width, CV_8U);
        random.fill(bytes, cv::RNG::UNIFORM, 0, 40);
        // The fill gives 0 to 39, so about one pixel in 40 becomes 255 and the rest 0.
        bytes = bytes == 0;
        cv::ellipse(bytes, {width / 2, 20}, {70, 25}, 10, 0, 360, 255, cv::FILLED);
        const Mask mask = Mask::FromBytes(bytes);

        for (const cv::Size reach : {cv::Size(0, 0), {1, 3}, {5, 0}, {45, 2}, {2, 100}}) {
            // A reach of {5, 0} makes a box 11 wide and 1 high.
            const cv::Mat box = cv::Mat::ones(reach * 2 + cv::Size(1, 1), CV_8U);
            cv::Mat grown, opened;
            cv::dilate(bytes, grown, box);
            // Pixels outside count as 0; the default border would let shapes at the edge survive
            // the erosion.
            cv::morphologyEx(bytes, opened, cv::MORPH_OPEN, box, {-1, -1}, 1, cv::BORDER_CONSTANT,
                             0);
            EXPECT_EQ(Mismatches(mask.Grown(reach.width, reach.height), grown), 0)
                << width << reach;
            EXPECT_EQ(Mismatches(mask.Opened(box.cols, box.rows), opened), 0) << width << reach;
        }
        cv::Mat labels;
        // The background's label is counted too, hence the minus one; by default, pixels touching
        // at corners connect.
        EXPECT_EQ(std::ssize(SplitIntoPieces(mask, 1)), cv::connectedComponents(bytes, labels) - 1);
    }
}

}  // namespace
