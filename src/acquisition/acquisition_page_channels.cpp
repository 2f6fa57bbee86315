// Starting and ending the test of a channel, and resampling its background.

#include "acquisition/acquisition_page.h"
#include "acquisition/held_notices.h"
#include "acquisition/side_panel.h"
#include "acquisition/state_relation_dialog.h"
#include "acquisition/test_steps.h"
#include "base/clock.h"
#include "base/frame_buffer.h"
#include "imports/gavrolex/detectors.h"
#include "model/experiment_flags.h"
#include "store/track_manager.h"
#include "window/choosers.h"

namespace {

constexpr int kPauseAfterTestMs = 20;

// Needs a platform and one of its channel indexes. The callers get theirs from ShowChannelMenu,
// which checks the platform and counts the channels.
std::string ChannelName(int channel) {
    return g_pPlatform->GetChannel(channel)->GetName();
}

}  // namespace

// Offers one item per channel and runs the command with the index of the chosen one. isEnabled is
// asked while the list is built, before the menu opens, so its answer can be out of date by the
// time of the choice and the commands check the state again.
void CTrackAnalyzeForm::ShowChannelMenu(const std::function<bool(int)>& isEnabled,
                                        void (CTrackAnalyzeForm::*command)(int)) {
    if (!m_source || !g_pPlatform) return;
    std::vector<MenuItem> items;
    for (int channel = 0; channel < g_pPlatform->GetChannelCount(); ++channel) {
        // Play goes on under the menu, and may have ended when an item is chosen.
        const auto run = [this, command, channel] {
            if (m_source) (this->*command)(channel);
        };
        items.push_back({ChannelName(channel), run, isEnabled(channel)});
    }
    ShowPopupMenu(this, QCursor::pos(), items);
}

void CTrackAnalyzeForm::OnStartAnalysis() {
    const CTrackRecord* record = m_tree->GetSelectedRecord();
    if (!record || record->Tested || record->IsTesting()) return;
    // A channel without a record is free; one that already runs a test is listed but disabled.
    ShowChannelMenu([this](int channel) { return !m_tests.GetRecord(channel); },
                    &CTrackAnalyzeForm::StartChannelTest);
}

void CTrackAnalyzeForm::OnStopAnalysis() {
    ShowChannelMenu([this](int channel) { return m_tests.GetRecord(channel) != nullptr; },
                    &CTrackAnalyzeForm::ConfirmStopChannelTest);
}

void CTrackAnalyzeForm::OnResampleBackground() {
    // The method belongs to the platform as a whole, so with a uniform background every channel is
    // disabled. The platform can be read here because ShowChannelMenu returns before asking if
    // there is none.
    ShowChannelMenu([](int) { return g_pPlatform->Arithmetic != kUniformBackground; },
                    &CTrackAnalyzeForm::ResampleChannelBackground);
}

// Takes the event selected now, not the one selected when the menu opened. The menu item has
// already made sure that a source is open.
void CTrackAnalyzeForm::StartChannelTest(int channel) {
    constexpr char kTitle[] = "开始测试";
    const HeldNotices held(this);
    CTrackRecord* record = m_tree->GetSelectedRecord();
    if (!record || record->IsTesting()) return;
    // OnStartAnalysis opens the menu just for an untested event, so this answers for a state that
    // changed while the menu was up.
    if (record->Tested) {
        ShowInformation(
            "轨迹事件:" + record->TrackName + "  已经进行过测试,如要重新测试,请先删除轨迹", kTitle);
        return;
    }
    if (!CheckFitsPlatform(*m_source, kTitle)) return;

    // The record must describe the current source before the session and the recorder are given
    // it.
    DescribeSource(*record);
    // The event must have an analyzer under its track name, as the result is dereferenced
    // unchecked.
    CStateAnalyzer& analyzer = *g_pTrackManager->FindAnalyzer(record->TrackName);
    // If the session is refused, the recorder, the panel and the flags stay as they were.
    if (!m_tests.StartSession(channel, *record, analyzer, m_source->TestTime())) return;
    m_recorder.Start(*record);

    m_tree->UpdateLook(*record);
    m_chartPage->ClearChart();
    m_panel->AddTest(channel, ChannelName(channel), record->GetName());
    g_nExperimentDirty |= EXPERIMENT_DIRTY_TRACKS;
    g_bTestRunning = true;
}

// The platform may name another source by now, and the event may have had an earlier test.
void CTrackAnalyzeForm::DescribeSource(CTrackRecord& record) const {
    const SourceInfo& source = m_source->Info();
    record.VideoSourceType = source.type;
    record.VideoSourcePath = source.path;
    record.FrameRate = source.frameRate;
    // A file is already a recording, so only a camera's picture can be recorded, and then only if
    // the panel asks for it.
    record.VideoRecord = source.type == kCameraSource && m_panel->IsRecordingWanted();
    record.VideoRecordFileName.clear();
    record.StartTime = 0;
}

void CTrackAnalyzeForm::ConfirmStopChannelTest(int channel) {
    if (!m_tests.GetRecord(channel)) return;
    // Should the test end while the question is open, StopChannelTest finds no session and
    // returns.
    if (AskYesNo(ChannelName(channel) + " 是否停止测试并分析轨迹数据?", "停止测试")) {
        StopChannelTest(channel);
    }
}

// Ends a test for the menu, for a session that is over during FeedFrame, and for OnStopPlay. The
// session is taken out of m_tests first, so a second call for the same channel does nothing.
void CTrackAnalyzeForm::StopChannelTest(int channel) {
    // The boxes wait until the track is stored and the other channels' frames run again.
    const HeldNotices held(this);
    const auto test = m_tests.StopSession(channel);
    if (!test) return;
    // No tick may come in while the track is being stored; the timer starts again at the end.
    m_timer.Stop();

    CTrackRecord& record = *test->record;
    m_recorder.Finish(record);
    m_panel->RemoveTest(channel);
    // A test without samples has nothing to chart or store, yet its recording is finished and its
    // place in the panel cleared all the same.
    if (test->hasSamples) {
        m_chartPage->ShowTrackRecord(record);
        StoreFinishedTest(record);
    }
    m_tree->UpdateLook(record);
    // Other channels may still be testing, so the flag follows the sessions that are left.
    g_bTestRunning = !m_tests.IsEmpty();

    TheClock().Sleep(kPauseAfterTestMs);
    // OnStopPlay closes the source before it ends the tests, and the timer then stays stopped.
    if (m_source) m_timer.Start(m_source->PeriodMs());
}

void CTrackAnalyzeForm::ResampleChannelBackground(int channel) {
    constexpr char kTitle[] = "背景重采样";
    if (!g_pTestDetector || !CheckFitsPlatform(*m_source, kTitle)) return;
    const std::optional<Frame> frame = m_source->Grab();
    // Unlike OnTimer, this does not end play when a frame is missing; it keeps the old background
    // and leaves that decision to the next tick.
    if (!frame) {
        ShowWarning("未能取得视频图像,背景保持不变", kTitle);
        return;
    }
    m_video->ShowFrame(frame->bytes, frame->width, frame->height);
    // The tests skip this frame of a file. Had the detector missed it too, the next one would show
    // the movement of two frames in every channel.
    if (m_source->Info().type == kFileSource) DetectTargets(*frame);

    // The channel and the detector are given the same bytes, so both work from one background.
    const std::span background(frame->bytes, FrameByteCount(frame->width, frame->height));
    g_pPlatform->GetChannel(channel)->SetBackground(background);
    g_pTestDetector->ResampleBackground(ChannelName(channel), background);
    m_timer.Start(m_source->PeriodMs());
}
