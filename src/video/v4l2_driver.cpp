#include "video/v4l2_driver.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include <opencv2/videoio.hpp>

#include "base/clock.h"
#include "base/text.h"

namespace {

constexpr int kNodeNumbers = 256;
constexpr int kQueueLength = 4;

// To the capture, a time limit of 0 means none.
constexpr std::int64_t kShortestWaitMs = 1;
constexpr std::int64_t kNanosecondsPerMs = 1'000'000;

struct CaptureNode {
    std::string path;
    std::string name;
};

std::optional<v4l2_capability> QueryCapability(const std::string& path) {
    const int node = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (node < 0) return std::nullopt;
    v4l2_capability capability{};
    const bool answered = ioctl(node, VIDIOC_QUERYCAP, &capability) == 0;
    close(node);
    return answered ? std::optional(capability) : std::nullopt;
}

// `capabilities` describes the whole camera, and so is the same for its metadata node.
bool CapturesVideo(const v4l2_capability& capability) {
    const bool describesNode = capability.capabilities & V4L2_CAP_DEVICE_CAPS;
    const auto abilities = describesNode ? capability.device_caps : capability.capabilities;
    return abilities & V4L2_CAP_VIDEO_CAPTURE;
}

std::vector<CaptureNode> ListCaptureNodes() {
    std::vector<CaptureNode> nodes;
    for (int number = 0; number < kNodeNumbers; ++number) {
        const std::string path = Format("/dev/video%d", number);
        const auto capability = QueryCapability(path);
        if (!capability || !CapturesVideo(*capability)) continue;
        const auto* card = reinterpret_cast<const char*>(capability->card);
        nodes.push_back({path, std::string(card, strnlen(card, sizeof capability->card))});
    }
    return nodes;
}

/// A capture card may be listening to its tuner; a camera is plugged into its composite socket.
void SelectCompositeInput(const std::string& path) {
    const int node = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (node < 0) return;
    for (v4l2_input input{}; ioctl(node, VIDIOC_ENUMINPUT, &input) == 0; ++input.index) {
        const std::string name = ToLowerAscii(reinterpret_cast<const char*>(input.name));
        if (name.find("composite") == std::string::npos) continue;
        ioctl(node, VIDIOC_S_INPUT, &input.index);
        break;
    }
    close(node);
}

class V4l2Device : public CameraDevice {
public:
    bool Open(const std::string& path, cv::Size size) {
        SelectCompositeInput(path);
        if (!Capture().open(path, cv::CAP_V4L2)) return false;
        Capture().set(cv::CAP_PROP_BUFFERSIZE, kQueueLength);
        Capture().set(cv::CAP_PROP_FRAME_WIDTH, size.width);
        Capture().set(cv::CAP_PROP_FRAME_HEIGHT, size.height);
        // The first picture starts the stream, which can take longer than a grab may wait.
        cv::Mat first;
        return Capture().read(first);
    }

    bool GrabImage(cv::Mat& image) override {
        try {
            return ReadNewest(image);
        } catch (const cv::Exception&) {  // How the capture reports an unplugged camera.
            return false;
        }
    }

private:
    cv::VideoCapture& Capture() { return m_captures.front(); }

    bool ReadNewest(cv::Mat& image) {
        const std::int64_t deadline = TheClock().NowMs() + kGrabTimeoutMs;
        int queued = 0;
        while (queued < kQueueLength && ReadNext(image, kShortestWaitMs)) ++queued;
        // A full queue takes no more pictures, so even its last one may be old.
        if (queued > 0 && queued < kQueueLength && !image.empty()) return true;
        return ReadNext(image, std::max(deadline - TheClock().NowMs(), kShortestWaitMs));
    }

    bool ReadNext(cv::Mat& image, std::int64_t waitMs) {
        std::vector<int> ready;
        return cv::VideoCapture::waitAny(m_captures, ready, waitMs * kNanosecondsPerMs) &&
               Capture().retrieve(image);
    }

    // Only a list of captures can be waited for with a time limit.
    std::vector<cv::VideoCapture> m_captures = std::vector<cv::VideoCapture>(1);
};

}  // namespace

std::vector<std::string> V4l2Driver::GetDeviceNames() {
    std::vector<std::string> names;
    for (const CaptureNode& node : ListCaptureNodes()) names.push_back(node.name);
    return names;
}

std::unique_ptr<CameraDevice> V4l2Driver::Open(int index, cv::Size size) {
    const std::vector<CaptureNode> nodes = ListCaptureNodes();
    if (index < 0 || index >= std::ssize(nodes)) return nullptr;
    auto device = std::make_unique<V4l2Device>();
    if (!device->Open(nodes[index].path, size)) return nullptr;
    return device;
}
