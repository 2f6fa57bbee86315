/*
 * Keeps a channel the same in the places that know it: the platform, both detectors, the video
 * overlay, the setting pages and the change register. The channel's name is the key in all of
 * them. Switching a channel on or off adds or removes it everywhere, while the other handlers
 * write one value into the platform's channel and then pass the whole channel on. The channel
 * object is therefore always updated before the detectors and pages that read from it.
 */
#include "analysis/detector_setup.h"
#include "base/notices.h"
#include "model/change_register.h"
#include "model/experiment_flags.h"
#include "platform/channel_pages.h"
#include "platform/item_texts.h"
#include "platform/platform_page.h"
#include "store/track_manager.h"
#include "video/channel_overlay.h"
#include "window/icons.h"

namespace {

/// Why no channel can be switched now; null when one can.
const char* ChannelSwitchRefusal() {
    // Tests go by channel index, which any removal may shift; and a new channel's contour may lie
    // over an animal under test.
    if (g_bTestRunning) return "正在采集分析实验数据,此时不能增加/删除通道";
    // Comes after the test check, so if both reasons hold the user is told of the running test
    // first. It dereferences the platform, which must exist.
    if (g_pTrackManager->HasRecordsOnPlatform(*g_pPlatform)) {
        return "该平台下已经保存了实验记录,不能增加/删除通道,\t请先执行平台另存为操作";
    }
    return nullptr;
}

// Lines within the contour, edges included, keep their place. With top 100 and a height of 200, a
// stray water line goes to 180, and stray struggle lines go to 160 and 240.
void BringLinesIntoContour(CChannel& channel) {
    const Rect contour = channel.GetOutline()->GetFrame();
    const auto isOutside = [&](int y) { return y < contour.top || y > contour.bottom; };
    // The division comes first and drops the remainder: at a height of 205 a tenth is 20, so four
    // tenths are 80 and not 82. Below a height of 10 the result is the top edge.
    const auto atTenths = [&](int tenths) {
        return contour.top + tenths * (contour.Height() / 10);
    };
    if (isOutside(channel.WaterSurfaceLine)) channel.WaterSurfaceLine = atTenths(4);
    // The two struggle lines move as a pair even if just one is outside. Resetting one alone could
    // put the upper line below the lower one, as y grows downward.
    if (isOutside(channel.StruggleUpLine) || isOutside(channel.StruggleDownLine)) {
        channel.StruggleUpLine = atTenths(3);
        channel.StruggleDownLine = atTenths(7);
    }
}

}  // namespace

// Needs the channel list, so a platform must be on the page. Callers use the result without a test
// and must pass a name from that list.
QTreeWidgetItem* CExprPlatform::ChannelItem(const std::string& name) const {
    return TreeCtrl::FindChildItem(m_items.channels, name);
}

// Expects the channel's own item to be in the tree already and to have no children.
void CExprPlatform::SetUpChannel(QTreeWidgetItem* item, const CChannel& channel) {
    ForBothDetectors([&](CGavrolex& detector) { AddDetectorChannel(detector, channel); });
    AddChannelOverlay(*m_video, channel);

    const auto insert = [&](const char* text, IconName icon, QWidget* page) {
        m_tree->InsertPage(text, item, LoadIcon(icon), page);
    };
    // These four items bear the names of the overlay shapes. ShowGeometry finds their pages again
    // by those names, so item and shape must stay named alike.
    insert(kOutlineName, "shape", new CContourParamDlg(channel.GetOutline()->GetFrame(), this));
    insert(kWaterSurfaceName, "shape", new CWaterSurfaceParamDlg(channel, this));
    insert(kStruggleUpName, "shape", new CStruggleLineDlg(channel, this));
    insert(kStruggleDownName, "shape", new CStruggleLineDlg(channel, this));
    insert(kRulerItemText, "ruler", new CRulerSettingDlg(channel, this));
    insert(kTrackingItemText, "parameters",
           new CTrackThreshDlg(channel, g_pPlatform->Arithmetic, this));
    item->setExpanded(true);
}

void CExprPlatform::OnChannelEnabled(const WM_CHANNEL_ENABLED& message) {
    if (const char* refusal = ChannelSwitchRefusal()) {
        // The box has already changed when the message arrives, so a refusal has to put the tick
        // back.
        PageOf<CChannelDiscriptionDlg>(ChannelItem(message.channel)).SetTicked(!message.enabled);
        ShowWarning(refusal, "增加/删除通道");
        return;
    }
    if (message.enabled) {
        SwitchChannelOn(message.channel);
    } else {
        SwitchChannelOff(message.channel);
    }
    // Switching on and switching off set the same flag. After switching off, the register holds a
    // name that the platform no longer has.
    g_pChangeRegister->AddFlags(message.channel, CHANNEL_DIRTY_NEW);
}

void CExprPlatform::SwitchChannelOn(const std::string& name) {
    const auto channel = MakeCounted<CChannel>(name);
    g_pPlatform->AddChannel(channel);
    SetUpChannel(ChannelItem(name), *channel);
    // The channel may be added in mid-video, so the classifier is given the current frame number
    // as its start and not 0.
    m_classifier.StartChannel(name, m_frameCounter);
}

void CExprPlatform::SwitchChannelOff(const std::string& name) {
    // The channel's item stays in the list with its own page, so that the channel can be ticked
    // again; just its children go. Each pass deletes child 0 because the remaining ones move up.
    QTreeWidgetItem* item = ChannelItem(name);
    while (item->childCount() > 0) m_tree->DeleteItemWithPages(item->child(0));
    RemoveChannelOverlay(*m_video, name);
    ForBothDetectors([&](CGavrolex& detector) { detector.DeleteChannel(name); });
    g_pPlatform->DeleteChannel(name);
}

void CExprPlatform::DisableChannelSwitches() {
    // The message can arrive while there is no platform and hence no channel list.
    if (!m_items.channels) return;
    for (int i = 0; i < m_items.channels->childCount(); ++i) {
        PageOf<CChannelDiscriptionDlg>(m_items.channels->child(i)).DisableSwitch();
    }
}

void CExprPlatform::ShowAlgorithmOnChannelPages() {
    for (int i = 0; i < m_items.channels->childCount(); ++i) {
        // A channel that is switched off has no tracking item, so a null result is normal here.
        if (auto* item = TreeCtrl::FindChildItem(m_items.channels->child(i), kTrackingItemText)) {
            PageOf<CTrackThreshDlg>(item).SetAlgorithm(g_pPlatform->Arithmetic);
        }
    }
}

// The overlay has already moved the shape, and its new position is read back from there. For the
// three lines the y of the first point is enough.
void CExprPlatform::OnShapeMoved(const WM_SHAPE_MOVED& message) {
    CChannel& channel = *g_pPlatform->FindChannel(message.channel);
    const int y = m_video->FindShape(message.channel, message.shape)->GetFirstPoint().y;
    if (message.shape == kWaterSurfaceName) channel.WaterSurfaceLine = y;
    if (message.shape == kStruggleUpName) channel.StruggleUpLine = y;
    if (message.shape == kStruggleDownName) channel.StruggleDownLine = y;
    if (message.shape == kOutlineName) {
        // The lines are corrected before the overlay is rebuilt and before the detectors are
        // updated, so both get the final positions.
        BringLinesIntoContour(channel);
        RebuildChannelLines(*m_video, channel);
    }
    PassOnChannelChange(channel, CHANNEL_DIRTY_GEOMETRY);
    ShowGeometry(channel);
}

// Refreshes all four shape pages whichever shape moved, since moving the outline can shift the
// three lines as well.
void CExprPlatform::ShowGeometry(const CChannel& channel) {
    const auto itemOf = [&](const char* shape) {
        return TreeCtrl::FindChildItem(ChannelItem(channel.GetName()), shape);
    };
    PageOf<CContourParamDlg>(itemOf(kOutlineName)).SetContour(channel.GetOutline()->GetFrame());
    PageOf<CWaterSurfaceParamDlg>(itemOf(kWaterSurfaceName)).SetLine(channel.WaterSurfaceLine);
    // Each struggle page shows both lines, so both pages need both values.
    for (const char* shape : {kStruggleUpName, kStruggleDownName}) {
        auto& page = PageOf<CStruggleLineDlg>(itemOf(shape));
        page.SetLine(channel.StruggleUpLine);
        page.SetDownLine(channel.StruggleDownLine);
    }
}

// A message with a length changes the calibration value; one without it reports that the ruler was
// moved, and just sets the flag. The test is for presence, so a length of 0 still counts as given.
// The detectors are not involved in either case.
void CExprPlatform::OnRulerChanged(const WM_RULER_MOVED& message) {
    if (message.lengthMm) {
        g_pPlatform->FindChannel(message.channel)->CalibrationValue = *message.lengthMm;
    }
    g_pChangeRegister->AddFlags(
        message.channel, message.lengthMm ? CHANNEL_DIRTY_CALIBRATION : CHANNEL_DIRTY_RULER_MOVED);
}

// One message type serves both limits, and its upper flag picks the field. The channel must be in
// the platform, as the result of FindChannel is dereferenced at once.
void CExprPlatform::OnGreyThresholdChanged(const WM_GREY_THRESHOLD_CHANGED& message) {
    CChannel& channel = *g_pPlatform->FindChannel(message.channel);
    (message.upper ? channel.HighThreshold : channel.LowThreshold) = message.grey;
    PassOnChannelChange(channel, CHANNEL_DIRTY_THRESHOLDS);
}

void CExprPlatform::OnWaterGreyThresholdChanged(const WM_WATER_GREY_THRESHOLD_CHANGED& message) {
    CChannel& channel = *g_pPlatform->FindChannel(message.channel);
    (message.upper ? channel.WaterSurfaceHighThresh : channel.WaterSurfaceLowThresh) = message.grey;
    PassOnChannelChange(channel, CHANNEL_DIRTY_THRESHOLDS);
}

void CExprPlatform::PassOnChannelChange(const CChannel& channel, int dirtyBit) {
    // Both detectors are updated, so that the preview shows what a test with the same settings
    // would use.
    ForBothDetectors([&](CGavrolex& detector) { UpdateDetectorChannel(detector, channel); });
    g_pChangeRegister->AddFlags(channel.GetName(), dirtyBit);
}
