/*
 * Carries out the commands that create, load, save and delete the current platform. A command that
 * replaces the platform first checks that no experiment holds on to it, offers to save it, asks
 * for a name, and only then calls ReleasePlatform, so cancelling at any step leaves the page as it
 * was. ShowPlatform then builds the detectors, the tree and the preview for the new one.
 * ReleasePlatform has to run before g_pPlatform is assigned, because it takes the old platform out
 * of that pointer.
 */
#include "base/notices.h"
#include "base/text.h"
#include "controls/page_tabs.h"
#include "imports/gavrolex/detectors.h"
#include "model/change_register.h"
#include "model/experiment_flags.h"
#include "platform/input_dialogs.h"
#include "platform/platform_page.h"
#include "platform/text_pages.h"
#include "store/experiment_info.h"
#include "store/platform_manager.h"
#include "store/track_manager.h"
#include "window/convert.h"

namespace {

constexpr char kSaveTitle[] = "保存平台";
constexpr char kDeleteTitle[] = "删除平台";
constexpr char kSaved[] = "平台保存成功";

/// An experiment that was opened or has begun is bound to its platform.
bool MayGiveUpPlatform(const char* title, const char* whenOpened, const char* whenBegun) {
    // An opened experiment takes precedence: if it has also begun, the user still sees the text
    // for an opened one.
    const bool opened = g_nExperimentMode == ExperimentMode::Opened;
    if (!opened && !g_bExperimentBegun) return true;
    ShowWarning(opened ? whenOpened : whenBegun, title);
    return false;
}

// Goes by name and needs a platform, which is why HasSomethingToSave tests the pointer first.
bool IsPlatformStored() {
    return g_pPlatformManager->HasPlatform(g_pPlatform->GetName());
}

bool HasSomethingToSave() {
    // A platform that has never been stored counts as unsaved even if nothing in it was changed.
    return g_pPlatform && (!IsPlatformStored() || HasPlatformChanges());
}

/// False when saving was wanted and failed. Declined changes stay pending as long as the platform
/// is shown, since the user may yet cancel the command.
bool AskSavePlatform() {
    if (!HasSomethingToSave()) return true;
    const char* name = g_pPlatform->GetName().c_str();
    const std::string question = IsPlatformStored() ? Format("是否保存对平台%s的修改?", name)
                                                    : Format("是否保存平台%s?", name);
    // Answering no gives true without storing; answering yes gives the result of the store.
    return !AskYesNo(question, "平台") || StoreCurrentPlatform();
}

void GivePlatformToExperiment() {
    if (g_pExperiment) g_pExperiment->AdoptPlatform(g_pPlatform->GetName());
}

}  // namespace

void CExprPlatform::OnNewPlatform() {
    if (!MayGiveUpPlatform("新建平台", "打开实验时, 不能创建平台", "实验过程中, 不能创建新平台") ||
        !AskSavePlatform()) {
        return;
    }
    CNewPlatformDlg dialog(CNewPlatformDlg::Purpose::New, this);
    // Nothing has been released up to here, so cancelling the dialog keeps the old platform.
    if (!dialog.DoModal()) return;
    ReleasePlatform();
    g_pPlatform = std::make_unique<CPlatform>();
    g_pPlatform->SetName(dialog.GetName());
    g_nExperimentDirty |= EXPERIMENT_DIRTY_PLATFORM;
    ShowPlatform();
}

void CExprPlatform::OnLoadPlatform() {
    if (!MayGiveUpPlatform("加载平台", "打开实验时, 不能加载平台", "实验过程中, 不能加载平台") ||
        !AskSavePlatform()) {
        return;
    }
    COpenPlatformDlg dialog(this);
    if (!dialog.DoModal()) return;
    ReleasePlatform();
    g_pPlatform = g_pPlatformManager->LoadPlatform(dialog.GetName());
    // The old platform is already gone at this point, so a failed load leaves the page with no
    // platform and shows the help page.
    if (!g_pPlatform) {
        DisplayPage(m_helpPage);
        return;
    }
    GivePlatformToExperiment();
    g_nExperimentDirty |= EXPERIMENT_DIRTY_PLATFORM;
    // Fields of the previous platform were already announced as gone by ReleasePlatform, so the
    // design tab needs another message just when the new platform brings fields of its own.
    if (g_pPlatform->GetAnimalFieldCount() > 0) {
        SendMessage(g_pDesignTab, WM_ANIMAL_FIELDS_CHANGED{});
    }
    SendMessage(g_pDataTab, WM_PLATFORM_CHANGED{});
    ShowPlatform();
}

void CExprPlatform::OnSavePlatform() {
    if (!HasSomethingToSave()) return;
    // Read before saving, because afterwards the platform would be found in the store in either
    // case and the two success texts could not be told apart.
    const bool stored = IsPlatformStored();
    const char* name = g_pPlatform->GetName().c_str();
    const std::string question =
        stored ? Format("是否保存对平台:%s的修改?", name) : Format("是否保存平台:%s?", name);
    if (!AskYesNo(question, kSaveTitle)) return;
    if (StoreCurrentPlatform()) ShowInformation(stored ? "平台更新成功" : kSaved, kSaveTitle);
    GivePlatformToExperiment();
}

void CExprPlatform::OnSavePlatformAs() {
    CNewPlatformDlg dialog(CNewPlatformDlg::Purpose::SaveAs, this);
    // Cancelling or a failed store returns before the records, the tree or the page are touched.
    if (!dialog.DoModal() || !StoreCurrentPlatformAs(dialog.GetName())) return;
    const std::string& name = g_pPlatform->GetName();
    for (const TrackEntry& track : g_pTrackManager->GetEntries()) track.record->PlatformName = name;
    m_items.root->setText(0, ToQString(name));
    // The name appears both as the text of the root item and on its page, so both are updated.
    PageOf<CNewPlatformDiscriptionDlg>(m_items.root).SetName(name);
    ShowPage(m_items.root);
    ShowInformation(kSaved, kSaveTitle);
}

void CExprPlatform::OnDeletePlatform() {
    if (!g_pPlatform || !MayGiveUpPlatform(kDeleteTitle, "正在打开保存的实验, 此时不能删除平台",
                                           "实验过程中, 不能删除平台")) {
        return;
    }
    const std::string name = g_pPlatform->GetName();
    if (!AskYesNo(Format("是否从数据库中删除平台:%s?", name.c_str()), kDeleteTitle)) return;
    if (!IsPlatformStored()) return;
    // A second question, asked just when the deletion would take stored records with it.
    if (g_pTrackManager->HasRecordsOnPlatform(*g_pPlatform) &&
        !AskYesNo("该平台下已经保存了实验记录,删除平台, 其对应的实验记录也将删除,是否继续删除"
                  "(删除前请备份数据库.mdb文件, 删除后请重启软件使其生效)? ",
                  kDeleteTitle)) {
        return;
    }
    // The store comes first: if it fails, the platform stays on the page unchanged.
    if (!g_pPlatformManager->DeletePlatform(name)) return;
    ReleasePlatform();
    ShowInformation("删除平台成功", kDeleteTitle);
}

// Takes g_pPlatform as it finds it and does not call ReleasePlatform, which would discard the
// platform that is to be shown.
void CExprPlatform::OnExperimentOpened() {
    if (!g_pPlatform) return;
    ShowPlatform();
    SendMessage(g_pDataTab, WM_PLATFORM_CHANGED{});
}

// The order matters. The source stops before the detectors that its ticks use are replaced, the
// detectors exist before channels are added to them, and the video opens last because its first
// frames need all of this.
void CExprPlatform::ShowPlatform() {
    StopVideoSource();
    g_pPreviewDetector = std::make_unique<CGavrolex>();
    g_pTestDetector = std::make_unique<CGavrolex>();
    ConfigureDetectors();
    BuildSettingsTree();
    // A chosen camera number is not written to the platform, so camera 0 is opened here. With
    // neither source type nothing is opened and the preview stays blank.
    if (g_pPlatform->VideoSourceType == kCameraSource) OpenCamera(0);
    if (g_pPlatform->VideoSourceType == kFileSource) OpenVideoFile(g_pPlatform->VideoFilePath);
}

// Also works when there is no platform: the moved pointer is then null and no message is sent.
void CExprPlatform::ReleasePlatform() {
    StopVideoSource();
    ClearSettingsTree();
    g_pPreviewDetector.reset();
    g_pTestDetector.reset();
    // The global pointer is null before the messages go out, so their receivers no longer find the
    // old platform. The local one keeps it alive long enough to ask what it contained.
    const std::unique_ptr<CPlatform> old = std::move(g_pPlatform);
    ClearPlatformChanges();
    // The other pages must not go on showing columns of a platform that is gone.
    if (old && old->GetAnimalFieldCount() > 0) AnnounceAnimalFields();
    if (old && !old->GetTimeSegments().empty()) SendMessage(g_pDataTab, WM_TIME_SEGMENTS_CHANGED{});
}
