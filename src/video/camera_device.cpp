/*
 * Gives the whole program one camera driver: the installed one, or else a V4L2 driver made on the
 * first call.
 */
#include "video/camera_device.h"

#include <utility>

#include "video/v4l2_driver.h"

namespace {

CameraDriver* s_installedDriver = nullptr;

}  // namespace

CameraDriver& TheCameraDriver() {
    static V4l2Driver systemDriver;
    return s_installedDriver ? *s_installedDriver : systemDriver;
}

CameraDriver* InstallCameraDriver(CameraDriver* driver) {
    return std::exchange(s_installedDriver, driver);
}
