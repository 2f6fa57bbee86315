#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "model/track_record.h"
#include "video/avi_file_writer.h"

/// Records the whole picture while tests run, into the user's video folder of the day. Tests that
/// overlap share one file. A track's `VideoRecordFileName` is always the name that the file has.
/// The records are not owned, and must live until the recording's last test has finished.
class CTestVideoRecorder {
public:
    /// Begins a recording, or joins the one under way, for a record whose `VideoRecord` is 1.
    /// When the file cannot be made, the user is told and `VideoRecord` becomes 0.
    void Start(CTrackRecord& record);

    /// `t` is test time in seconds. A second that got too few frames is filled up with this one.
    void WriteFrame(const std::uint8_t* frame, int width, int height, float t);

    /// After the recording's last test, closes the file and names it after all its tracks.
    void Finish(CTrackRecord& record);

    bool AllTracksDone() const;

private:
    struct Track {
        CTrackRecord* record;
        bool finished = false;
    };

    bool BeginRecording(const CTrackRecord& first);
    void EndRecording();
    std::filesystem::path BuildFinalFileName() const;

    std::vector<Track> m_tracks;
    std::unique_ptr<CAviFileWriter> m_writer;
    std::optional<int> m_second;
    int m_framesInSecond = 0;
};
