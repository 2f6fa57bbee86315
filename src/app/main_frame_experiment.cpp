#include <algorithm>

#include "acquisition/acquisition_page.h"
#include "app/design_page.h"
#include "app/main_frame.h"
#include "app/product.h"
#include "base/encoding.h"
#include "base/notices.h"
#include "base/paths.h"
#include "base/text.h"
#include "model/experiment_flags.h"
#include "store/experiment_file.h"
#include "store/experiment_table.h"
#include "store/platform_manager.h"
#include "store/track_manager.h"
#include "window/choosers.h"
#include "window/progress.h"

namespace fs = std::filesystem;

namespace {

constexpr int kProgressStepMs = 50;
constexpr std::size_t kMaxFileNameBytes = 255;

CNewExprForm& DesignPage() {
    return static_cast<CNewExprForm&>(*g_pDesignTab->GetSafeWnd());
}

FileRequest PointerFileRequest(FileRequest::Purpose purpose, std::string title,
                               std::string proposedName = {}) {
    return {.purpose = purpose,
            .title = std::move(title),
            .filter = "Korvintal File(*.korvintal)",
            .defaultExtension = "korvintal",
            .folder = g_strUserDir,
            .proposedName = std::move(proposedName)};
}

std::string PointerFileName() {
    const std::string ending = "_" + g_pExperiment->GetTime() + ".korvintal";
    const std::size_t room = kMaxFileNameBytes - std::min(ending.size(), kMaxFileNameBytes);
    return ToFileName(std::string(CutUtf8(g_pExperiment->GetName(), room)) + ending);
}

/// The temporary pointer file is about to be replaced or deleted. If an earlier run left it, it
/// may be the only way to that run's tests, so it lives on under another name.
void KeepEarlierRecoveryFile() {
    const fs::path temp = CExperimentFile::GetTempPath();
    std::error_code error;
    if (!fs::exists(temp, error)) return;
    const int id = CExperimentFile(temp).Open();
    if (id <= 0 || id == g_pExperiment->GetId()) return;
    fs::copy_file(temp, g_strUserDir / Format("temp_%d.korvintal", id), error);
}

bool HasUnstoredTest() {
    const auto isUnstored = [](const TrackEntry& entry) { return entry.record->HasUnstoredTest(); };
    return std::ranges::any_of(g_pTrackManager->GetEntries(), isUnstored);
}

bool HasUnsavedWork() {
    if (!g_pExperiment) return false;
    return g_nExperimentDirty != 0 || (g_pPlatform && HasPlatformChanges()) || HasUnstoredTest() ||
           (g_pExperimentFile->IsSaved() && DesignPage().HasUnstoredChanges());
}

/// The name is written every time, since the platform may have been replaced after the first Save.
bool StorePlatform() {
    if (!g_pPlatform) return true;
    return StoreCurrentPlatform() && g_pExperiment->AdoptPlatform(g_pPlatform->GetName());
}

bool StoreTracks() {
    const bool stored = g_pTrackManager->SaveNewRecords();
    SendMessage(g_pAcquisitionTab, WM_TRACKS_CHANGED{});
    if (!stored) return false;
    return !(g_nExperimentDirty & EXPERIMENT_DIRTY_TRACKS) ||
           g_pExperiment->SaveTrackRecordResult();
}

bool StoreAnimals() {
    return !(g_nExperimentDirty & EXPERIMENT_DIRTY_ANIMALS) || g_pExperiment->SaveAnimalInfo();
}

}  // namespace

void CMainFrame::OnNewExperiment() {
    g_pExperiment = g_pExperimentTable->CreateExperiment();
    if (!g_pExperiment) return;
    g_nExperimentMode = ExperimentMode::New;
    g_pAnimalGroups = std::make_unique<CAnimalGroupModel>();
    g_pExperimentFile = std::make_unique<CExperimentFile>();
    EnablePageTabs(true);
    KeepEarlierRecoveryFile();
    g_pExperimentFile->WriteTemp();
}

void CMainFrame::OnOpenExperiment() {
    const auto path = ChooseFile(this, PointerFileRequest(FileRequest::Purpose::Open, "打开实验"));
    if (!path) return;
    auto file = std::make_unique<CExperimentFile>(*path);
    g_pExperiment = g_pExperimentTable->OpenExperiment(file->Open());
    if (!g_pExperiment) return ShowWarning("打开实验失败,实验数据可能已经丢失", "打开实验");
    g_pExperimentFile = std::move(file);
    if (!g_pAnimalGroups) g_pAnimalGroups = std::make_unique<CAnimalGroupModel>();
    // A recovered experiment has no lasting pointer file until Save has run.
    std::error_code error;
    if (fs::equivalent(*path, CExperimentFile::GetTempPath(), error)) {
        g_nExperimentDirty |= EXPERIMENT_DIRTY_TRACKS;
    }

    RunProgress(kProgressStepMs);
    g_nExperimentMode = ExperimentMode::Opened;
    EnablePageTabs(true);
    for (const TFrameworkTab* tab : PageTabs()) SendMessage(tab, WM_EXPERIMENT_OPENED{});
}

void CMainFrame::OnSaveExperiment() {
    DesignPage().EndEditing();
    // Silence would let the user believe that a design without its platform had been saved.
    const bool onlyDesigned =
        g_pExperiment && !g_pExperimentFile->IsSaved() && !g_pExperiment->GetName().empty();
    if (HasUnsavedWork() || onlyDesigned) SaveExperiment();
}

bool CMainFrame::OnClose() {
    DesignPage().EndEditing();
    if (!AskYesNo(Format("是否退出 \"Korvintal   %s\" ", kDescriptiveName), "关闭")) return false;
    // Leaving must not lose the tests under way, nor leave their recording unfinished.
    static_cast<CTrackAnalyzeForm&>(*g_pAcquisitionTab->GetSafeWnd()).OnStopPlay();
    return !HasUnsavedWork() || SaveExperiment();
}

bool CMainFrame::SaveExperiment() {
    if (g_pExperiment->GetName().empty()) {
        ShowMessage("请填写实验名称!");
        return false;
    }
    if (g_pExperimentFile->IsSaved()) {
        if (!AskYesNo("是否保存对当前实验的修改?", "保存实验")) return true;
        return SaveAs(g_strUserDir / PointerFileName());
    }
    if (!g_pPlatform) {
        ShowMessage("请继续完成实验平台设置,再保存实验!");
        return false;
    }
    if (!AskYesNo("是否保存当前实验?", "保存实验")) return true;
    const auto path =
        ChooseFile(this, PointerFileRequest(FileRequest::Purpose::Save, "请选择实验结果保存路径",
                                            PointerFileName()));
    // Cancelling is not the No that gives up a test which exists only in memory.
    return path ? SaveAs(*path) : !HasUnstoredTest();
}

bool CMainFrame::SaveAs(const fs::path& pointerFile) {
    const bool platformStored = StorePlatform();
    // Tests cannot be repeated, so they are tried whatever became of the platform.
    if (!StoreTracks() || !platformStored || !StoreAnimals() || !DesignPage().StoreChanges())
        return false;
    KeepEarlierRecoveryFile();
    g_pExperimentFile->SetPath(pointerFile);
    if (!g_pExperimentFile->Save()) return false;
    g_nExperimentDirty = 0;
    RunProgress(kProgressStepMs);
    return true;
}
