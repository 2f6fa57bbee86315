#pragma once

#include <string>

#include "model/platform.h"

// What the setting pages report to the platform page. A message about a channel names it, so a
// change always reaches the channel whose page was used.

struct WM_VIDEO_SOURCE_CHOSEN {
    int type = kCameraSource;
    int camera = 0;
    std::string path = {};
};

struct WM_ALGORITHM_CHANGED {
    int algorithm = kUniformBackground;
};

/// In pixels.
struct WM_MOUSE_SIZE_CHANGED {
    int widthMin = 0;
    int widthMax = 0;
    int heightMin = 0;
    int heightMax = 0;
};

struct WM_CHANNEL_ENABLED {
    std::string channel;
    bool enabled = false;
};

struct GreyLimitChange {
    std::string channel;
    bool upper = false;
    int grey = 0;
};
struct WM_GREY_THRESHOLD_CHANGED : GreyLimitChange {};
struct WM_WATER_GREY_THRESHOLD_CHANGED : GreyLimitChange {};

struct WM_SAMPLE_BACKGROUND {
    std::string channel;
};

/// Which pair of state thresholds is meant.
enum StateType { kFloatingType, kStruggleUpType, kStruggleDownType, kStateTypeCount };

/// Slider positions and chart values to one percent of a state threshold.
inline constexpr float kStepsPerPercent = 5;

struct StateThresholdChange {
    StateType type = kFloatingType;
    int position = 0;
};
struct WM_AREA_THRESHOLD_CHANGED : StateThresholdChange {};
struct WM_ACTIVITY_THRESHOLD_CHANGED : StateThresholdChange {};

struct WM_SWITCH_TIME_CHANGED {
    int ms = 0;
};

struct WM_CHART_CHANNEL_CHANGED {
    std::string channel;
};

struct WM_TEST_DELAY_CHANGED {
    /// `StartDelay`, else `EndDelay`.
    bool start = false;
    int seconds = 0;
};
