#include "video/camera_device.h"

#include <utility>

#include "video/v4l2_driver.h"

namespace {

CameraDriver* g_installedDriver = nullptr;

}  // namespace

CameraDriver& TheCameraDriver() {
    static V4l2Driver systemDriver;
    return g_installedDriver ? *g_installedDriver : systemDriver;
}

CameraDriver* InstallCameraDriver(CameraDriver* driver) {
    return std::exchange(g_installedDriver, driver);
}
