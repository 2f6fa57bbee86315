#pragma once

#include <array>

#include "analysis/window_rule.h"
#include "controls/scroll_dialog.h"
#include "platform/platform_messages.h"
#include "platform/setting_page.h"
#include "platform/threshold_chart.h"

/// Where the platform keeps the two thresholds of a state type.
struct ThresholdPair {
    float CPlatform::*area;
    float CPlatform::*activity;
};

inline constexpr ThresholdPair kThresholdPairs[kStateTypeCount] = {
    {&CPlatform::TotalAreaThresh, &CPlatform::TotalActivityThresh},
    {&CPlatform::StruggleUpAreaThresh, &CPlatform::StruggleUpActivityThresh},
    {&CPlatform::StruggleDownAreaThresh, &CPlatform::StruggleDownActivityThresh}};

/// One tab of the state threshold page: a slider and a chart for the area, and for the activity.
class CAreaActivityThreshDlg : public CScrollDialog {
public:
    CAreaActivityThreshDlg(StateType type, const CPlatform& platform);

    /// In percent.
    void AddValues(const ZoneValues& values);
    void ClearCharts();

private:
    template <class Message>
    CMyAreaActivityPicBox* AddThreshold(const QString& label, const QString& name, float percent);

    StateType m_type;
    QGridLayout* m_grid;
    CMyAreaActivityPicBox* m_areaChart;
    CMyAreaActivityPicBox* m_activityChart;
};

class CStatesThreshDlg : public SettingPage {
public:
    CStatesThreshDlg(const CPlatform& platform, QWidget* parent);

    /// In percent.
    void AddChartValues(const WindowAverages& values);
    void ClearCharts();

private:
    void AddChannelList();

    std::array<CAreaActivityThreshDlg*, kStateTypeCount> m_tabs{};
};
