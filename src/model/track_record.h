#pragma once

#include <memory>
#include <string>

#include "model/platform.h"

namespace cv {
class Mat;
}

/// One track event: one test of one animal on one channel.
///
/// A record borrows its channel's arrays, so loading one record replaces what another of that
/// channel had loaded. Test data cannot be measured again, so two rules guard them: while a test
/// runs, only its record sees the channel's arrays; and from its end until `MarkStored`, the
/// record has a copy of its own.
class CTrackRecord {
public:
    explicit CTrackRecord(std::string mouseName) : m_mouseName(std::move(mouseName)) {}
    ~CTrackRecord();
    CTrackRecord(const CTrackRecord&) = delete;
    CTrackRecord& operator=(const CTrackRecord&) = delete;

    /// The animal's name.
    const std::string& GetName() const { return m_mouseName; }
    const std::string& GetChannelName() const { return m_channelName; }

    /// Takes the name and, when the current platform has such a channel, borrows its arrays.
    /// Nothing happens while the record's test runs.
    void AttachChannel(const std::string& channelName);

    /// Null without a channel, after its deletion, and while another record's test runs on it.
    TrackArrays* GetArrays();
    const TrackArrays* GetArrays() const;
    /// True without arrays or without samples.
    bool IsEmpty() const;

    /// Attaches the record to a channel of the current platform and reserves that channel's arrays.
    /// False, with nothing changed, when there is no such channel or it or the record is testing.
    bool BeginTest(const std::string& channelName);
    /// Notes the date, and the test time in seconds, at which the start delay has passed.
    void StampStart(float t);
    /// `sample.t` is test time; the record stores it less its start time.
    void AppendSample(FrameSample sample);
    /// Drops the samples of a running test that are later than test time `t`. True when there
    /// were any.
    bool TakeBackSamplesAfter(float t);
    /// Frees the channel. True when the test has samples: the record is then tested and unstored.
    bool EndTest();
    bool IsTesting() const { return m_testing; }

    /// The record holds a finished test that the database does not have yet.
    bool HasUnstoredTest() const { return m_unstored != nullptr; }
    /// Gives up the record's own copy of the test; what its arrays hold is then to be loaded anew.
    void MarkStored() { m_unstored.reset(); }

    /// Drops samples that can be loaded again; those of a running or unstored test stay.
    void ClearSamples();
    /// Leaves the event without test data and without an id. Nothing happens while its test runs.
    void ResetData();
    /// For a tested record with samples, makes `TrackDuration` the time of the last one.
    void UpdateDuration();

    /// Draws the track picture into a BGR image. False when there is nothing to draw.
    bool DrawTrack(cv::Mat& image) const;

    int VideoSourceType = kCameraSource;
    std::string VideoSourcePath;
    std::string TrackName;
    std::string TrackDate;
    std::string PlatformName;  ///< not stored
    int VideoRecord = 0;       ///< 1 when the test was recorded
    std::string VideoRecordFileName;
    float TrackDuration = 0;  ///< seconds
    bool Tested = false;
    int FrameRate = 10;
    int TrackRecordID = kNoId;
    float StartTime = 0;  ///< seconds of test time

private:
    void ReleaseChannel();

    std::string m_mouseName;
    std::string m_channelName;
    CountedPtr<CChannel> m_channel;
    bool m_testing = false;
    std::unique_ptr<TrackArrays> m_unstored;
};
