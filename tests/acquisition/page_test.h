/*
 * Gives the tests of the acquisition page their shared notice texts, a small scene and helpers
 * that count samples or look at pixels in grabbed pictures.
 */
#pragma once

#include <QImage>
#include <gmock/gmock.h>

#include "imports/reelkin/reelkin.h"
#include "support/acquisition/acquisition_test.h"
#include "support/store/track_result.h"
#include "video/video_display_window.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

inline constexpr char kNoSamples[] = "该通道下动物轨迹数据为空, 请重做实验!";
inline constexpr char kOtherSize[] = "该视频与平台视频源分辨率不一致";

/// Two channels in a small picture at 15 frames a second.
inline Scene SmallScene(double seconds) {
    return Scene("black-on-light", seconds);
}

inline int SampleCount(const CTrackRecord& record) {
    return record.GetArrays()->samples.GetCount();
}

inline QImage VideoPicture(const QWidget& window) {
    return Find(window, "videoWindow").grab().toImage();
}

inline bool IsBlank(const QImage& picture) {
    // One pixel near the corner stands for the whole picture, so content elsewhere goes unnoticed.
    return picture.pixelColor(1, 1) == ToQColor(kVideoPanelColor);
}

inline int CountPixels(const QImage& picture, Color color) {
    // The comparison is exact and includes the alpha, which `rgb()` sets to 255, so blended edge
    // pixels do not count.
    const QRgb wanted = ToQColor(color).rgb();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) == wanted;
    }
    return count;
}
