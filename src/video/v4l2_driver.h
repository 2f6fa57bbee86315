#pragma once

#include "video/camera_device.h"

/// The Video4Linux capture devices, in the order of their node numbers.
class V4l2Driver : public CameraDriver {
public:
    std::vector<std::string> GetDeviceNames() override;
    std::unique_ptr<CameraDevice> Open(int index, cv::Size size) override;
};
