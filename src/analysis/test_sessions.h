#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/state_analyzer.h"
#include "imports/gavrolex/mouse_target.h"

/// The test time in seconds of a video file's frame, counted from 0.
float FileFrameTime(int frameIndex, int frameRate);

/// What became of a target that a test took as a sample.
struct SessionFeedResult {
    float startTime = 0;  ///< the record's, in seconds of test time
    float lastTime = 0;   ///< the sample's, in seconds from the record's start
    int channel = -1;
    State state = State::Swimming;
    bool reachedLength = false;  ///< the caller is to stop the test
};

struct TestSession {
    CTrackRecord* record = nullptr;
    CStateAnalyzer* analyzer = nullptr;
};

struct StoppedSession : TestSession {
    bool hasSamples = false;
};

/// The tests under way, one for each channel index of the current platform. It routes detection
/// targets to them. Records and analysers are not owned. `t` is test time in seconds.
class CTestSessionManager {
public:
    /// The caller has set the record's frame rate. False, with nothing touched, when there is no
    /// such channel or when the channel or the record is testing already.
    bool StartSession(int channel, CTrackRecord& record, CStateAnalyzer& analyzer, float t);

    /// Ends a channel's test and completes its indicators; storing it is the caller's work.
    /// A test without samples is reported to the user and leaves any earlier result as it was.
    /// Nothing when the channel has no test.
    std::optional<StoppedSession> StopSession(int channel);

    /// Gives a target to the test of the channel that contains it. Nothing when no test took it.
    std::optional<SessionFeedResult> Feed(float t, const GX_MouseTarget& target);

    /// One whole frame: feeds every target, then passes the tests without one through their start
    /// and end gates. `onSample` hears of each sample of a test that goes on, and `onLength` of
    /// each channel whose test has reached its length and is to be stopped.
    void FeedFrame(
        float t, std::span<const GX_MouseTarget> targets,
        const std::function<void(const GX_MouseTarget&, const SessionFeedResult&)>& onSample,
        const std::function<void(int channel)>& onLength);

    /// Takes back from every test under way what it took from frames later than test time `t`.
    void TakeBackSamplesAfter(float t);

    /// Null when the channel has no test under way.
    CTrackRecord* GetRecord(int channel) const;

    bool IsEmpty() const { return m_sessions.empty(); }
    /// In ascending order.
    std::vector<int> GetActiveChannels() const;
    std::vector<int> GetChannelsWithoutTarget(std::span<const int> withTarget) const;

    void ReloadThresholds();

private:
    /// The earlier result stays at hand until the new test proves to have samples.
    struct Entry : TestSession {
        Indicators earlierIndicators;
        std::string earlierDate;
    };

    const Entry* Find(int channel) const;

    std::map<int, Entry> m_sessions;
};
