/*
 * Keeps the running tests in a map by channel and carries detection targets to the right record
 * and analyser. A target is matched to a channel by its position, passes the start delay, becomes
 * a sample of the record and is then analysed. Tests that got no sample in a frame still have
 * their time gates checked, so a test can start or end while its animal is not found. An entry
 * leaves the map only through StopSession, which either completes the result or puts the earlier
 * one back.
 */
#include "analysis/test_sessions.h"

#include <algorithm>
#include <cstdint>

#include "base/notices.h"

namespace {

// Position and areas are kept in 16 bits, so they must lie between -32768 and 32767 to arrive
// unchanged.
FrameSample ToSample(float t, const GX_MouseTarget& target) {
    return {.t = t,
            .x = static_cast<std::int16_t>(target.x),
            .y = static_cast<std::int16_t>(target.y),
            .area = static_cast<std::int16_t>(target.area),
            .activity = target.activity,
            .upArea = static_cast<std::int16_t>(target.upArea),
            .upActivity = target.upActivity,
            .downArea = static_cast<std::int16_t>(target.downArea),
            .downActivity = target.downActivity};
}

}  // namespace

// A product, since a running sum of periods would drift over a long file.
float FileFrameTime(int frameIndex, int frameRate) {
    // The period is rounded to float before the multiplication in double. At 25 frames per second,
    // frame 50 gives 50 times 0.04, or 2 seconds. The rate must not be 0.
    const auto period = static_cast<float>(1.0 / frameRate);
    return static_cast<float>(frameIndex * static_cast<double>(period));
}

bool CTestSessionManager::StartSession(int channel, CTrackRecord& record, CStateAnalyzer& analyzer,
                                       float t) {
    const auto cylinder = g_pPlatform ? g_pPlatform->GetChannel(channel) : nullptr;
    // BeginTest stands last because it is the step that can change the record: a missing channel
    // or a test already under way on this one ends the condition before it runs.
    if (!cylinder || Find(channel) || !record.BeginTest(cylinder->GetName())) return false;
    // The indicators are copied before Start prepares the analyser for the new test, so that
    // StopSession can restore them.
    m_sessions[channel] = {{&record, &analyzer}, analyzer.GetIndicators(), record.TrackDate};
    analyzer.Start(record, t);
    return true;
}

std::optional<StoppedSession> CTestSessionManager::StopSession(int channel) {
    // Taking the node out frees the channel at once, while the node keeps the entry alive until
    // the method returns.
    const auto node = m_sessions.extract(channel);
    if (!node) return std::nullopt;
    const Entry& test = node.mapped();
    const bool hasSamples = test.record->EndTest();
    if (hasSamples) {
        test.analyzer->Finish(*test.record);
    } else {
        test.analyzer->SetIndicators(test.earlierIndicators);
        test.record->TrackDate = test.earlierDate;
        ShowMessage("该通道下动物轨迹数据为空, 请重做实验!");
    }
    return StoppedSession{test, hasSamples};
}

std::optional<SessionFeedResult> CTestSessionManager::Feed(float t, const GX_MouseTarget& target) {
    // No test starts without a platform, so with a test in the map the platform pointer may be
    // used below.
    if (IsEmpty()) return std::nullopt;
    const int channel = g_pPlatform->FindChannelAt(target.x, target.y);
    const Entry* test = Find(channel);
    if (!test) return std::nullopt;

    CTrackRecord& record = *test->record;
    CStateAnalyzer& analyzer = *test->analyzer;
    if (!analyzer.IsStarted()) {
        // The target that finds the delay passed is not dropped: its time becomes the record's
        // start and it becomes the first sample.
        if (!analyzer.CheckStart(t)) return std::nullopt;
        record.StampStart(t);
    }
    // The sample has to be in the record before the analysis, which works on the newest one.
    record.AppendSample(ToSample(t, target));
    const bool reachedLength = analyzer.AnalyzeNewSample(record);
    return SessionFeedResult{record.StartTime, analyzer.GetLastTime(), channel,
                             analyzer.GetCurrentState(), reachedLength};
}

void CTestSessionManager::FeedFrame(
    float t, std::span<const GX_MouseTarget> targets,
    const std::function<void(const GX_MouseTarget&, const SessionFeedResult&)>& onSample,
    const std::function<void(int channel)>& onLength) {
    std::vector<int> withTarget;
    for (const GX_MouseTarget& target : targets) {
        const auto result = Feed(t, target);
        if (!result) continue;
        withTarget.push_back(result->channel);
        if (result->reachedLength) {
            onLength(result->channel);
        } else {
            onSample(target, *result);
        }
    }
    // The channels are copied into a list of their own, so onLength may stop tests and erase map
    // entries during the loop. A test still waiting for its start delay is among them even if a
    // target lay in its channel, since Feed returned nothing for it.
    for (const int channel : GetChannelsWithoutTarget(withTarget)) {
        // Stopping one test may have stopped others.
        const Entry* test = Find(channel);
        if (!test) continue;
        const Gate gate = test->analyzer->CheckStartEnd(*test->record, t);
        if (gate == Gate::Started) test->record->StampStart(t);
        if (gate == Gate::Ended) onLength(channel);
    }
}

void CTestSessionManager::TakeBackSamplesAfter(float t) {
    for (const auto& [channel, test] : m_sessions) {
        // Tests whose record reports nothing taken back keep their analysis as it is.
        if (test.record->TakeBackSamplesAfter(t)) test.analyzer->AnalyzeAgain(*test.record);
    }
}

const CTestSessionManager::Entry* CTestSessionManager::Find(int channel) const {
    const auto found = m_sessions.find(channel);
    return found == m_sessions.end() ? nullptr : &found->second;
}

CTrackRecord* CTestSessionManager::GetRecord(int channel) const {
    const Entry* test = Find(channel);
    return test ? test->record : nullptr;
}

std::vector<int> CTestSessionManager::GetActiveChannels() const {
    // An empty list excludes no channel, and the map yields its keys in ascending order.
    return GetChannelsWithoutTarget({});
}

std::vector<int> CTestSessionManager::GetChannelsWithoutTarget(
    std::span<const int> withTarget) const {
    std::vector<int> channels;
    for (const auto& [channel, test] : m_sessions) {
        if (std::ranges::find(withTarget, channel) == withTarget.end()) channels.push_back(channel);
    }
    return channels;
}

void CTestSessionManager::ReloadThresholds() {
    for (const auto& [channel, test] : m_sessions) test.analyzer->ReloadThresholds();
}
