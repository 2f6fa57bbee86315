#pragma once

/// Follows the product's name in the window's title and in the question before leaving.
inline constexpr char kDescriptiveName[] = "强迫游泳实验视频分析系统";
