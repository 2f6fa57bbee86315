/*
 * Keeps one video file for all tests that overlap. The first `Start` opens it under a provisional
 * name, and later ones only add their record to `m_tracks`. When `Finish` marks the last track,
 * the file is closed and renamed, and the records get its final path. `m_writer` is set only while
 * a recording is under way, which is how the other methods tell.
 */
#include "video/test_video_recorder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/clock.h"
#include "base/encoding.h"
#include "base/notices.h"
#include "base/paths.h"
#include "base/text.h"
#include "store/experiment_info.h"
#include "store/track_manager.h"

namespace fs = std::filesystem;

namespace {

// A file name has 255 bytes; this leaves room for a serial number and the extension.
constexpr std::size_t kMaxStemBytes = 240;
constexpr char kTitle[] = "录像";

/// A path in today's folder that no other file has. `own` does not count as taken.
fs::path FreePath(const std::string& trackNames, const fs::path& own = {}) {
    const fs::path folder = fs::absolute(g_strUserDir / "Video" / FormatLocalTime("%Y/%m/%d"));
    CreateDirectoryPath(folder);
    const std::string stem(
        CutUtf8(ToFileName(g_pExperiment->GetName() + trackNames), kMaxStemBytes));
    fs::path path = folder / (stem + ".avi");
    std::error_code error;
    // A recording of one test usually gets the name it already has; stopping at `own` keeps it
    // from becoming `(2)`. `symlink_status` makes a dangling link count as taken.
    for (int serial = 2; path != own && fs::exists(fs::symlink_status(path, error)); ++serial) {
        path = folder / Format("%s(%d).avi", stem.c_str(), serial);
    }
    return path;
}

fs::path BuildTempFileName(const std::string& trackName) {
    return FreePath('_' + trackName);
}

}  // namespace

void CTestVideoRecorder::Start(CTrackRecord& record) {
    // An event that is tested again takes part only with its new test.
    std::erase_if(m_tracks, [&](const Track& t) { return t.record == &record && t.finished; });
    if (record.VideoRecord != 1) return;
    if (!m_writer && !BeginRecording(record)) {
        record.VideoRecord = 0;
        ShowWarning("无法创建录像文件,本次测试将继续进行,但不录像", kTitle);
        return;
    }
    m_tracks.push_back({&record});
    record.VideoRecordFileName = m_writer->GetPath();
}

bool CTestVideoRecorder::BeginRecording(const CTrackRecord& first) {
    auto writer = std::make_unique<CAviFileWriter>(BuildTempFileName(first.TrackName),
                                                   g_pPlatform->VideoWidth,
                                                   g_pPlatform->VideoHeight, first.FrameRate);
    if (!writer->Open()) return false;
    // Kept only once it is open, so after a failure the next `Start` tries again.
    m_writer = std::move(writer);
    m_second.reset();
    m_framesInSecond = 0;
    return true;
}

void CTestVideoRecorder::WriteFrame(const std::uint8_t* frame, int width, int height, float t) {
    if (!m_writer) return;
    // Wraps the caller's pixels without copying them; the cast is needed because `cv::Mat` takes
    // no const data.
    const cv::Mat image(height, width, CV_8UC3, const_cast<std::uint8_t*>(frame));
    const int second = static_cast<int>(std::floor(t));
    // At 25 frames a second, a second that got 22 is filled with three copies of this frame before
    // the count restarts. Surplus frames are kept.
    if (m_second && second != m_second) {
        while (m_framesInSecond++ < m_writer->GetFrameRate()) m_writer->WriteFrame(image);
        m_framesInSecond = 0;
    }
    m_second = second;
    ++m_framesInSecond;
    m_writer->WriteFrame(image);
}

void CTestVideoRecorder::Finish(CTrackRecord& record) {
    const auto track = std::ranges::find(m_tracks, &record, &Track::record);
    // A record that never joined a recording ends here.
    if (track == m_tracks.end()) return;
    track->finished = true;
    if (AllTracksDone()) EndRecording();
}

bool CTestVideoRecorder::AllTracksDone() const {
    // Also true when there are no tracks.
    return std::ranges::all_of(m_tracks, &Track::finished);
}

fs::path CTestVideoRecorder::BuildFinalFileName() const {
    std::string names;
    for (const Track& track : m_tracks) names += '_' + track.record->TrackName;
    return FreePath(names, m_writer->GetPath());
}

void CTestVideoRecorder::EndRecording() {
    const bool whole = m_writer->Close();
    fs::path path = BuildFinalFileName();
    std::error_code error;
    fs::rename(m_writer->GetPath(), path, error);
    // After a failed rename the file still has its provisional name, so the records get that one.
    if (error) path = m_writer->GetPath();

    // The recorder is idle before anything can show a box, under which frames keep coming.
    m_writer.reset();
    // The list is emptied before the first call, so a test that starts meanwhile joins a new
    // recording.
    for (const Track& track : std::exchange(m_tracks, {})) {
        g_pTrackManager->SetVideoRecordFileName(*track.record, path);
    }
    if (!whole) ShowWarning(Format("录像文件不完整,请检查磁盘空间:%s", path.c_str()), kTitle);
}
