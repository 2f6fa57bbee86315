/*
 * Puts a driver in place of the installed one, whose pictures come from a test's function. The
 * driver owns a shared token that points to the script and devices hold it weakly, so that
 * dropping the token cuts off the opened devices at once.
 */
#include "support/camera/scripted_camera.h"

#include <utility>

namespace {

class ScriptedDevice : public CameraDevice {
public:
    explicit ScriptedDevice(std::weak_ptr<ScriptedCamera::Script*> connection)
        : m_connection(std::move(connection)) {}

    bool GrabImage(cv::Mat& image) override {
        const auto script = m_connection.lock();
        if (!script) return false;
        (**script)().copyTo(image);
        return !image.empty();
    }

private:
    // A later `PlugIn` makes a new token, which does not revive this one.
    std::weak_ptr<ScriptedCamera::Script*> m_connection;
};

}  // namespace

ScriptedCamera::ScriptedCamera(Script script, std::vector<std::string> names)
    : m_script(std::move(script)),
      m_names(std::move(names)),
      m_previous(InstallCameraDriver(this)) {
    PlugIn();
}

ScriptedCamera::~ScriptedCamera() {
    InstallCameraDriver(m_previous);
}

std::vector<std::string> ScriptedCamera::GetDeviceNames() {
    return m_connection ? m_names : std::vector<std::string>();
}

std::unique_ptr<CameraDevice> ScriptedCamera::Open(int index, cv::Size) {
    // Refusals come before the index is noted, so `opened` lists successes only.
    if (busy || !m_connection) return nullptr;
    opened.push_back(index);
    return std::make_unique<ScriptedDevice>(m_connection);
}
