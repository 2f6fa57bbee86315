/*
 * Makes platforms, events and finished tests for other tests to store or show. The results depend
 * only on the arguments, so a run can be repeated exactly. `RunTest` joins the parts: it needs a
 * channel of the current platform and an event already added to the track manager, and feeds
 * made-up targets through a real session.
 */
#include "support/store/sample_data.h"

#include <stdexcept>

#include "analysis/test_sessions.h"

namespace {

constexpr int kFrameRate = 25;

GX_MouseTarget TargetAt(const Rect& outline, int frame, int seed) {
    // The phase lasts 75 frames. With seed 0, frames 0 to 74 are still, 75 to 149 move, and 150 to
    // 224 move and struggle; seed 1 begins with moving.
    const int phase = (frame / (3 * kFrameRate) + seed) % 3;
    const bool moves = phase != 0;
    const bool struggles = phase == 2;
    GX_MouseTarget target{};
    target.x = outline.left + 20 + (frame + seed) % 50;
    target.y = outline.top + 20 + seed % 50;
    // The area alternates between even and odd frames, 1000 and 1100 while moving, so that
    // successive frames differ.
    target.area = 1000 + (moves ? frame % 2 * 100 : 0);
    target.upArea = target.downArea = 300 + (struggles ? frame % 2 * 30 : 0);
    target.activity = moves ? 0.2f : 0;
    target.upActivity = target.downActivity = struggles ? 0.3f : 0;
    return target;
}

}  // namespace

std::unique_ptr<CPlatform> MakePlatform(const std::string& name, int channelCount) {
    auto platform = std::make_unique<CPlatform>();
    platform->SetName(name);
    for (int i = 0; i < channelCount; ++i) {
        // Channel index 5 is in the second column and second row: left 170, top 130, right 310,
        // bottom 230, with its lines at 160, 170 and 200.
        const int left = 10 + i % 4 * 160;
        const int top = 10 + i / 4 * 120;
        const auto channel = MakeCounted<CChannel>(ChannelNameOf(i + 1));
        channel->SetOutline(MakeCounted<CRectShape>(left, top, left + 140, top + 100));
        channel->StruggleUpLine = top + 30;
        channel->WaterSurfaceLine = top + 40;
        channel->StruggleDownLine = top + 70;
        platform->AddChannel(channel);
    }
    return platform;
}

CTrackRecord& AddTrack(const std::string& trackName) {
    // Cuts at the last hyphen: "A-动物 1-1" belongs to the animal "A-动物 1".
    auto record = std::make_unique<CTrackRecord>(trackName.substr(0, trackName.rfind('-')));
    record->TrackName = trackName;
    if (!g_pTrackManager->AddRecord(std::move(record))) throw std::logic_error("track refused");
    return *g_pTrackManager->FindRecord(trackName);
}

void RunTest(CTrackRecord& record, int channel, int seconds, int seed) {
    CTestSessionManager sessions;
    record.FrameRate = kFrameRate;
    CStateAnalyzer& analyzer = *g_pTrackManager->FindAnalyzer(record.TrackName);
    if (!sessions.StartSession(channel, record, analyzer, 0)) throw std::logic_error("no test");
    const Rect outline = g_pPlatform->GetChannel(channel)->GetOutline()->GetFrame();
    // The end is included, so that the last frame lies the full time after the first: 2 seconds
    // take 51 frames.
    for (int frame = 0; frame <= seconds * kFrameRate; ++frame) {
        sessions.Feed(FileFrameTime(frame + 1, kFrameRate), TargetAt(outline, frame, seed));
    }
    sessions.StopSession(channel);
}
