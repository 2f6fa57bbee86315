/*
 * Chooses what the walk does next and carries out the errands around tracks, tests and exports.
 * Errand first allows for a mishap, then lets Prepare supply what the experiment lacks, and
 * otherwise draws an errand by weight. An errand looks up a tree item, then presses buttons or
 * opens the item's menu, and hands along a purpose that says how to answer the menu and dialog
 * that follow. Items and buttons that are absent are passed over, so an errand may end without
 * effect.
 */
#include <QMainWindow>

#include "acquisition/track_tree.h"
#include "model/experiment_flags.h"
#include "model/platform.h"
#include "walk.h"

void Walk::Errand() {
    // The weights are relative and need not make 100. They add up to 104 now, so StartTests has 22
    // chances in 104.
    static constexpr Choice kErrands[] = {{22, &Walk::StartTests},
                                          {8, &Walk::Wait},
                                          {6, &Walk::StopTest},
                                          {3, &Walk::StopPlay},
                                          {5, &Walk::DeleteTrack},
                                          {8, &Walk::Retest},
                                          {2, &Walk::EditAnimal},
                                          {6, &Walk::Refresh},
                                          {4, &Walk::Export},
                                          {4, &Walk::Save},
                                          {3, &Walk::Exit},
                                          {2, &Walk::AddGroup},
                                          {4, &Walk::EditGroup},
                                          {3, &Walk::DragShape},
                                          {5, &Walk::Roam},
                                          {1, &Walk::AddChannel},
                                          {3, &Walk::ChooseSource},
                                          {3, &Walk::AddListItem},
                                          {7, &Walk::TamperWithSetting},
                                          {1, &Walk::SavePlatform},
                                          {2, &Walk::SavePlatformAs},
                                          {1, &Walk::GetPlatform},
                                          {1, &Walk::DeletePlatform}};
    if (m_dice.Percent(5)) return Mishap();
    // Now and then an errand is tried before its time, which also gets the walk out of a corner.
    const bool early = g_pPlatform && m_dice.Percent(10);
    // Prepare returns true when it has used this turn for a missing piece, and then no errand
    // follows.
    if (early || !Prepare()) (this->*m_dice.PickWeighted(kErrands).act)();
}

// Changes to the acquisition page first, which is a step of its own. The item belongs to the tree
// and may be gone after the next step, so callers fetch it anew. Null means that nothing fits,
// which Select and ChooseOn accept.
QTreeWidgetItem* Walk::AnyItem(const std::function<bool(QTreeWidgetItem*)>& fits) {
    GoTo(kAcquisitionPage);
    auto items = ItemsOf(Find<TrackTree>(m_app.Frame(), "trackTree"));
    std::erase_if(items, std::not_fn(fits));
    return items.empty() ? nullptr : m_dice.Pick(items);
}

QTreeWidgetItem* Walk::AnyAnimal() {
    return AnyItem([](QTreeWidgetItem* item) {
        return TrackTree::GetItemLevel(item) == TrackTree::kAnimalLevel;
    });
}

QTreeWidgetItem* Walk::AnyTestedTrack() {
    return AnyItem([](QTreeWidgetItem* item) {
        // Items that stand for no track have no record.
        const CTrackRecord* record = TrackTree::RecordOf(item);
        return record && record->Tested;
    });
}

void Walk::Roam() {
    // Naming the design page twice gives it half of the visits.
    GoTo(m_dice.OneOf({kDesignPage, kDesignPage, kPlatformPage, kDataPage}));
    BlindSteps(m_app.Frame(), 15);
}

void Walk::StartTests() {
    const auto isUntested = [](QTreeWidgetItem* item) {
        const CTrackRecord* record = TrackTree::RecordOf(item);
        return record && !record->Tested && !record->IsTesting();
    };
    const auto nameTrack = [this](QDialog& dialog) {
        if (m_dice.Percent(20)) Fill(dialog, "trackNameEdit", m_dice.OddText());
        Press(dialog, "okButton");
    };
    // With two channels there may be three rounds, so a start is also tried when every channel
    // could be busy. With no channel there is still one round.
    for (int left = m_dice.Between(1, g_pPlatform->GetChannelCount() + 1); left > 0; --left) {
        // A new track is made when none is waiting, and now and then although one is.
        if (!AnyItem(isUntested) || m_dice.Percent(15)) {
            ChooseOn(AnyAnimal(), {.menuItem = "添加新轨迹", .dialog = nameTrack});
        }
        // Looked up again, because the tree may have a new track by now. If its menu or dialog was
        // cancelled this can be null, and the buttons are pressed with the old selection.
        Select(AnyItem(isUntested));
        Press(m_app.Frame(), "playButton");
        Press(m_app.Frame(), "startAnalysisButton");
    }
    // The camera may have been unplugged, or the file be a wrong one.
    if (!g_bTestRunning) return ChooseSource();
    Wait();
}

void Walk::StopTest() {
    GoTo(kAcquisitionPage);
    Press(m_app.Frame(), "stopAnalysisButton");
}

void Walk::StopPlay() {
    GoTo(kAcquisitionPage);
    Press(m_app.Frame(), "stopPlayButton");
}

void Walk::DeleteTrack() {
    ChooseOn(AnyTestedTrack(), {.menuItem = "删除轨迹"});
}

void Walk::Retest() {
    // Runs inside the dialog after WatchForRequests has connected to startTestButton, so the
    // oracle learns of the new test from the click itself.
    const auto testAgain = [this](QDialog& dialog) {
        for (const char* button : {"recordingRadio", "playButton", "startTestButton"}) {
            Press(dialog, button);
        }
        Wait();
        if (m_dice.Percent(30)) BlindSteps(dialog, 6);
        // Either the test alone is ended or the other stop button is tried. Whatever still plays
        // is left to Leave.
        Press(dialog, m_dice.OneOf({"stopTestButton", "stopButton"}));
    };
    StopPlay();
    ChooseOn(AnyTestedTrack(), {.menuItem = "回放轨迹/播放录像", .dialog = testAgain});
}

// No script is given, so WorkDialog fills the dialog with blind steps.
void Walk::EditAnimal() {
    ChooseOn(AnyAnimal(), {.menuItem = "编辑动物属性"});
}

void Walk::Refresh() {
    if (m_dice.Percent(70)) {
        StopPlay();
        // With the same settings, a refresh would change nothing.
        Select(Setting("状态阈值"));
        Fill(m_app.Frame(), "switchTimeEdit", m_dice.OneOf({"0", "500", "2000"}));
    }
    GoTo(kDataPage);
    Press(m_app.Frame(), "refreshButton");
}

void Walk::Export() {
    GoTo(kDataPage);
    if (m_dice.Percent(20)) Press(m_app.Frame(), "listOptionsButton");
    Press(m_app.Frame(), "exportButton");
}

void Walk::Save() {
    Command("saveCommand", {});
}

// Prepare and GetPlatform also come here, to give up an experiment that cannot go on.
void Walk::Exit() {
    Command("exitCommand", {});
}
