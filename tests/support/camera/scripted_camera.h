#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "video/camera_device.h"

/// The computer's cameras while it lives. A device that outlives it behaves as unplugged.
class ScriptedCamera : public CameraDriver {
public:
    /// Gives the picture (8-bit BGR) for each grab; an empty one makes the grab fail.
    using Script = std::function<cv::Mat()>;

    explicit ScriptedCamera(Script script, std::vector<std::string> names = {"测试摄像机"});
    ~ScriptedCamera() override;
    ScriptedCamera(const ScriptedCamera&) = delete;
    ScriptedCamera& operator=(const ScriptedCamera&) = delete;

    /// No camera is listed any more, and the devices opened so far never give a picture again.
    void Unplug() { m_connection.reset(); }
    void PlugIn() { m_connection = std::make_shared<Script*>(&m_script); }

    std::vector<std::string> GetDeviceNames() override;
    std::unique_ptr<CameraDevice> Open(int index, cv::Size size) override;

    /// The cameras are listed but cannot be opened, as when another program uses them.
    bool busy = false;
    /// The index of each device opened, in order.
    std::vector<int> opened;

private:
    Script m_script;
    std::vector<std::string> m_names;
    std::shared_ptr<Script*> m_connection;
    CameraDriver* m_previous;
};
