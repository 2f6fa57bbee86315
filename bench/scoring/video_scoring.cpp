/*
 * Runs a video through reader, detector and sessions and collects a score per channel. ScoreVideo
 * first makes the set-up's platform the current one, with the video's size and sampled
 * backgrounds, because Play sets the detector up from it. Play then feeds frames until the
 * sessions or the video end, and ScoreOf copies the results out of the records and analyzers.
 */
#include "scoring/video_scoring.h"

#include <array>
#include <deque>
#include <stdexcept>

#include "analysis/detector_setup.h"
#include "analysis/test_sessions.h"
#include "base/frame_buffer.h"
#include "base/text.h"
#include "imports/reelkin/reelkin.h"

namespace {

struct Test {
    CTrackRecord record{""};
    CStateAnalyzer analyzer;
};

void RequireOpen(bool open) {
    if (!open) throw std::runtime_error("打开视频失败");
}

// Reads forward once and takes `wanted` by value to cross off what is done. For frames 0 and 300
// it reads 301 frames. Several channels may share a frame. A number the video never reaches throws
// at its end.
void SampleBackgrounds(CReelkin& reader, CPlatform& platform, std::map<int, int> wanted) {
    if (wanted.empty()) return;
    const std::size_t size = FrameByteCount(platform.VideoWidth, platform.VideoHeight);
    for (int number = 0; !wanted.empty(); ++number) {
        const std::uint8_t* frame = reader.GrabFrame();
        if (!frame) throw std::runtime_error(Format("视频中没有第 %d 帧", wanted.begin()->second));
        std::erase_if(wanted, [&](const auto& entry) {
            if (entry.second != number) return false;
            platform.GetChannel(entry.first)->SetBackground({frame, size});
            return true;
        });
    }
    // Back to the start, or the test would begin after the last sampled frame.
    RequireOpen(reader.reStartCapture());
}

void Play(CReelkin& reader, CTestSessionManager& sessions) {
    CGavrolex detector;
    SetUpDetector(detector, *g_pPlatform);
    std::array<GX_MouseTarget, kMaxChannels> targets;
    const auto stop = [&](int channel) { sessions.StopSession(channel); };
    for (int number = 0; !sessions.IsEmpty(); ++number) {
        const std::uint8_t* frame = reader.GrabFrame();
        if (!frame) break;
        const int count =
            detector.Gavrolex(frame, reader.GetVideoWidth(), reader.GetVideoHeight(), targets);
        // Time follows from the frame number and rate, not from a clock, so the speed of
        // processing does not affect the result.
        sessions.FeedFrame(
            FileFrameTime(number, reader.GetFrameRate()), std::span(targets).first(count),
            [](const auto&, const auto&) {}, stop);
    }
    // A video shorter than the test length leaves sessions running, which are ended here.
    for (const int channel : sessions.GetActiveChannels()) stop(channel);
}

ChannelScore ScoreOf(const Test& test) {
    // A channel without samples gets an empty score, and its arrays are not touched.
    if (test.record.IsEmpty()) return {};
    const auto samples = test.record.GetArrays()->samples.GetData();
    const auto runs = test.record.GetArrays()->runs.GetData();
    return {{samples.begin(), samples.end()},
            {runs.begin(), runs.end()},
            test.analyzer.GetIndicators()};
}

}  // namespace

std::vector<ChannelScore> ScoreVideo(const std::filesystem::path& video, ScoringSetup setup) {
    CReelkin reader(video);
    RequireOpen(reader.StratCapture());
    g_pPlatform = std::move(setup.platform);
    g_pPlatform->VideoWidth = reader.GetVideoWidth();
    g_pPlatform->VideoHeight = reader.GetVideoHeight();
    SampleBackgrounds(reader, *g_pPlatform, std::move(setup.backgroundFrames));

    // Declared before the sessions that work on them, so the tests are destroyed after the
    // manager.
    std::deque<Test> tests(g_pPlatform->GetChannelCount());
    CTestSessionManager sessions;
    for (int channel = 0; Test & test : tests) {
        test.record.FrameRate = reader.GetFrameRate();
        sessions.StartSession(channel++, test.record, test.analyzer, 0);
    }
    Play(reader, sessions);

    std::vector<ChannelScore> scores;
    for (const Test& test : tests) scores.push_back(ScoreOf(test));
    return scores;
}
