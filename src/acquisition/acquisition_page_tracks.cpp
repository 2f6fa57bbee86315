// The tree of track events and the commands of its menus.

#include "acquisition/acquisition_page.h"
#include "acquisition/add_track_dialog.h"
#include "acquisition/edit_animal_field_dialog.h"
#include "acquisition/replay_dialog.h"
#include "acquisition/state_relation_dialog.h"
#include "acquisition/test_steps.h"
#include "base/notices.h"
#include "controls/page_tabs.h"
#include "model/experiment_flags.h"
#include "store/experiment_info.h"
#include "store/platform_manager.h"
#include "store/track_manager.h"
#include "window/choosers.h"

namespace {

/// From its first track event on, a new experiment is tied to its platform.
void BeginExperiment() {
    // The platform is adopted only once it has been stored. If either step fails, the dirty flag
    // keeps the platform marked as unsaved.
    if (!StoreCurrentPlatform() || !g_pExperiment->AdoptPlatform(g_pPlatform->GetName())) {
        g_nExperimentDirty |= EXPERIMENT_DIRTY_PLATFORM;
    }
    // Set after a failure too, so the next track event does not run these steps again.
    g_bExperimentBegun = true;
    SendMessage(g_pPlatformTab, WM_EXPERIMENT_BEGUN{});
}

// With two events, 对照组-动物1 gets the proposal 对照组-动物1-3. The number comes from a count, so it can
// be taken: a single event named by hand with the ending -2 leads to -2 again. CAddTrackDlg
// refuses such a name.
std::string ProposeTrackName(const std::string& animalName) {
    const std::size_t count = g_pTrackManager->GetTrackNamesOfAnimal(animalName).size();
    return animalName + '-' + std::to_string(count + 1);
}

}  // namespace

void CTrackAnalyzeForm::OnDesignChanged(const WM_DESIGN_CHANGED& message) {
    // A message with a new name is a plain renaming, which leaves the rows and the selection
    // alone; without one, the groups or animals may differ and the tree is built anew.
    if (message.newName) {
        m_tree->SetRootName(*message.newName);
    } else {
        m_tree->Rebuild(TrackTree::EmptyGroups::Omitted);
    }
}

void CTrackAnalyzeForm::OnExperimentOpened() {
    BuildPlatformOverlay();
    m_tree->SetRootName(g_pExperiment->GetName());
    m_tree->Rebuild(TrackTree::EmptyGroups::Listed);
}

void CTrackAnalyzeForm::OnTreeSelChanged() {
    // During play the chart and the video belong to the running source, and a selection just picks
    // the event for the next test.
    if (m_source) return;
    m_chartPage->ClearChart();
    m_video->Blank();
    CTrackRecord* record = m_tree->GetSelectedRecord();
    // For a group, an animal or an untested event, the chart and the video stay blank.
    if (!record || !record->Tested) return;
    ShowTrackPicture(*m_video, *record);
    // The state and speed sets are loaded when an event is selected, before the chart is given the
    // record.
    g_pTrackManager->LoadMouseStateSet(*record);
    g_pTrackManager->LoadSpeedSet(*record);
    m_chartPage->ShowTrackRecord(*record);
}

// Animals and tested events have a menu; the experiment, the groups and untested events have none.
void CTrackAnalyzeForm::OnTreeRClick(QTreeWidgetItem* item, QPoint screenPos) {
    if (TrackTree::GetItemLevel(item) == TrackTree::kAnimalLevel) {
        ShowAnimalMenu(TrackTree::GetItemText(item), screenPos);
    } else if (CTrackRecord* record = TrackTree::RecordOf(item); record && record->Tested) {
        ShowTrackMenu(*record, screenPos);
    }
}

void CTrackAnalyzeForm::ShowAnimalMenu(const std::string& animalName, QPoint screenPos) {
    // The animal may not be found. Its edit item is then disabled, which keeps the lambda from
    // dereferencing null. The lambdas capture by reference, so they must run before this function
    // returns.
    AnimalEntry* animal = g_pAnimalGroups->FindAnimal(animalName);
    ShowPopupMenu(this, screenPos,
                  {{"添加新轨迹", [&] { OnAddTrack(animalName); }},
                   {"编辑动物属性", [&] { CEditAnimalFieldDlg(*animal, this).DoModal(); },
                    animal && !animal->GetFieldValues().empty()}});
}

// Replay is offered only while no source plays, since it ends in OnTreeSelChanged, which draws on
// the page's own video and chart.
void CTrackAnalyzeForm::ShowTrackMenu(CTrackRecord& record, QPoint screenPos) {
    ShowPopupMenu(
        this, screenPos,
        {{"删除轨迹", [&] { OnDeleteTrack(record); }},
         {"回放轨迹/播放录像", [&] { OnReplayTrack(record); }, !m_source && g_pPlatform}});
}

void CTrackAnalyzeForm::OnAddTrack(const std::string& animalName) {
    if (!g_pPlatform) {
        ShowWarning("请先设置识别参数", "添加新轨迹");
        return;
    }
    const bool isNew = g_nExperimentMode == ExperimentMode::New;
    if (isNew && !g_bExperimentBegun) BeginExperiment();

    CAddTrackDlg dialog(ProposeTrackName(animalName), this);
    if (!dialog.DoModal()) return;
    auto owned = std::make_unique<CTrackRecord>(animalName);
    // The record lives on the heap, so this reference stays good when its ownership moves to the
    // track manager. After a refusal it must not be used.
    CTrackRecord& record = *owned;
    record.PlatformName = g_pPlatform->GetName();
    record.TrackName = dialog.GetTrackName();
    if (!g_pTrackManager->AddRecord(std::move(owned))) return;

    m_tree->AddTrack(record);
    g_nExperimentDirty |= EXPERIMENT_DIRTY_TRACKS;
    // Sent for each event added to a new experiment, and only once the manager has accepted the
    // record.
    if (isNew) SendMessage(g_pDesignTab, WM_EXPERIMENT_BEGUN{});
}

// Deletes the data of the track, not the event: the record keeps its row in the tree, so the
// reference can still be used below.
void CTrackAnalyzeForm::OnDeleteTrack(CTrackRecord& record) {
    if (!AskYesNo("是否删除轨迹:" + record.TrackName, "删除轨迹")) return;
    if (!g_pTrackManager->DeleteTrackData(record.TrackName)) return;
    g_nExperimentDirty |= EXPERIMENT_DIRTY_TRACKS;
    m_tree->UpdateLook(record);
    // Cleared here as well because OnTreeSelChanged returns early during play, and is not called
    // at all when another event is selected.
    m_chartPage->ClearChart();
    if (m_tree->GetSelectedRecord() == &record) OnTreeSelChanged();
    SendMessage(g_pDataTab, WM_TRACKS_CHANGED{});
}

void CTrackAnalyzeForm::OnReplayTrack(CTrackRecord& record) {
    CReplayTrackOrReTestRecordDlg(record, this).exec();
    // A re-test may have replaced what the page shows.
    m_tree->UpdateLook(record);
    OnTreeSelChanged();
}
