#pragma once

// The items under a channel that stand for no shape. The others bear their shape's name.

inline constexpr char kRulerItemText[] = "标尺设置";
inline constexpr char kTrackingItemText[] = "跟踪参数";
