#pragma once

#include <memory>
#include <string>
#include <vector>

#include <opencv2/core/mat.hpp>

/// The longest that a grab waits for a picture.
inline constexpr int kGrabTimeoutMs = 1000;

/// An open camera; destroying it closes the camera.
class CameraDevice {
public:
    virtual ~CameraDevice() = default;

    /// Puts the newest picture (8-bit BGR, of any size) into `image`. False when none came within
    /// `kGrabTimeoutMs`.
    virtual bool GrabImage(cv::Mat& image) = 0;
};

/// The cameras attached to the computer. Tests install scripted ones.
class CameraDriver {
public:
    virtual ~CameraDriver() = default;

    /// The friendly names; a name's position is the camera's index.
    virtual std::vector<std::string> GetDeviceNames() = 0;

    /// Null on failure. `size` is a wish, which the camera need not meet.
    virtual std::unique_ptr<CameraDevice> Open(int index, cv::Size size) = 0;
};

CameraDriver& TheCameraDriver();

/// Puts another driver in place (null: the system's) and returns the one that it replaces.
CameraDriver* InstallCameraDriver(CameraDriver* driver);
