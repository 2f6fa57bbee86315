#include "analysis/detector_setup.h"
#include "controls/page_tabs.h"
#include "imports/gavrolex/detectors.h"
#include "model/change_register.h"
#include "platform/platform_page.h"
#include "platform/threshold_pages.h"

namespace {

float PercentOf(const StateThresholdChange& change) {
    return static_cast<float>(change.position) / kStepsPerPercent;
}

}  // namespace

void CExprPlatform::ForBothDetectors(const std::function<void(CGavrolex&)>& call) {
    call(*g_pPreviewDetector);
    call(*g_pTestDetector);
}

void CExprPlatform::ConfigureDetectors() {
    ForBothDetectors([](CGavrolex& detector) { ConfigureDetector(detector, *g_pPlatform); });
}

void CExprPlatform::OnAlgorithmChanged(const WM_ALGORITHM_CHANGED& message) {
    g_pPlatform->Arithmetic = message.algorithm;
    ConfigureDetectors();
    ShowAlgorithmOnChannelPages();
    g_nPlatformDirty |= PLATFORM_DIRTY_ALGORITHM;
}

void CExprPlatform::OnMouseSizeChanged(const WM_MOUSE_SIZE_CHANGED& message) {
    g_pPlatform->MouseWidthMin = message.widthMin;
    g_pPlatform->MouseWidthMax = message.widthMax;
    g_pPlatform->MouseHeightMin = message.heightMin;
    g_pPlatform->MouseHeightMax = message.heightMax;
    ConfigureDetectors();
    g_nPlatformDirty |= PLATFORM_DIRTY_ALGORITHM;
}

void CExprPlatform::OnAreaThresholdChanged(const WM_AREA_THRESHOLD_CHANGED& message) {
    (*g_pPlatform).*kThresholdPairs[message.type].area = PercentOf(message);
    PassOnThresholds();
}

void CExprPlatform::OnActivityThresholdChanged(const WM_ACTIVITY_THRESHOLD_CHANGED& message) {
    (*g_pPlatform).*kThresholdPairs[message.type].activity = PercentOf(message);
    PassOnThresholds();
}

void CExprPlatform::OnSwitchTimeChanged(const WM_SWITCH_TIME_CHANGED& message) {
    g_pPlatform->StateContinuesThresh = message.ms;
    PassOnThresholds();
}

void CExprPlatform::PassOnThresholds() {
    m_classifier.ReloadThresholds();
    g_nPlatformDirty |= PLATFORM_DIRTY_STATES;
    SendMessage(g_pAcquisitionTab, WM_PLATFORM_PARAMS_CHANGED{});
}

void CExprPlatform::OnChartChannelChanged(const WM_CHART_CHANNEL_CHANGED& message) {
    m_classifier.SetChartChannel(message.channel);
}

void CExprPlatform::OnTestDelayChanged(const WM_TEST_DELAY_CHANGED& message) {
    (message.start ? g_pPlatform->StartDelay : g_pPlatform->EndDelay) = message.seconds;
    g_nPlatformDirty |= PLATFORM_DIRTY_TEST_PARAMS;
}
