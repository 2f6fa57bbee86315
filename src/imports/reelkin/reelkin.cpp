#include "imports/reelkin/reelkin.h"

#include <algorithm>
#include <cmath>

#include "imports/reelkin/avi_header.h"

namespace {

// Playback is timed in whole milliseconds.
constexpr int kMaxFrameRate = 1000;
constexpr double kMsPerSecond = 1000;

// The decoder reports a damaged frame just as it does the end of the file.
constexpr int kMaxDamagedFramesInARow = 100;

// The decoder takes a relative path such as "http://..." or "concat:..." for an address.
std::filesystem::path ToLocalPath(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::absolute(path, error);
}

}  // namespace

CReelkin::CReelkin(const std::filesystem::path& path) : m_path(ToLocalPath(path)) {}

bool CReelkin::StratCapture() {
    if (!OpenDecoder()) return false;
    m_size = cv::Size(static_cast<int>(m_decoder.get(cv::CAP_PROP_FRAME_WIDTH)),
                      static_cast<int>(m_decoder.get(cv::CAP_PROP_FRAME_HEIGHT)));
    return !m_size.empty();
}

// Seeking is unreliable in a file that has lost its index, so the file is opened anew. The size
// stays: callers have made their buffers for it.
bool CReelkin::reStartCapture() {
    return OpenDecoder();
}

int CReelkin::GetFrameRate() const {
    return static_cast<int>(std::lround(m_frameRate));
}

std::uint8_t* CReelkin::GrabFrame() {
    if (m_framesGiven == m_framesDecoded && !DecodePicture()) return nullptr;
    ++m_framesGiven;
    return m_decoder.retrieve(m_frame) && m_frame.size() == m_size ? m_frame.data : nullptr;
}

bool CReelkin::OpenDecoder() {
    m_decoder.release();
    // The header is checked first, because the decoder would follow a playlist whatever its name
    // and would make up a rate for a file that states none.
    const double rate = ReadAviFrameRate(m_path).value_or(0);
    if (std::round(rate) < 1 || rate > kMaxFrameRate) return false;
    if (!m_decoder.open(m_path.string(), cv::CAP_FFMPEG)) return false;
    m_frameRate = rate;
    m_framesGiven = m_framesDecoded = 0;
    return true;
}

bool CReelkin::DecodePicture() {
    for (int failures = 0; !m_decoder.grab(); ++failures) {
        if (failures == kMaxDamagedFramesInARow) return false;
    }
    const double timeMs = m_decoder.get(cv::CAP_PROP_POS_MSEC);
    if (m_framesDecoded == 0) m_startMs = timeMs;
    // The last pictures of some codecs come without a time.
    const std::int64_t number = std::llround((timeMs - m_startMs) * m_frameRate / kMsPerSecond);
    m_framesDecoded = std::max(m_framesDecoded, number) + 1;
    return true;
}
