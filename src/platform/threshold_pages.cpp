#include "platform/threshold_pages.h"

#include <algorithm>

#include "controls/page_tabs.h"
#include "controls/tab_sheet.h"
#include "window/convert.h"

namespace {

struct TabTexts {
    const char* tab;
    const char* chart;
    const char* name;
};

constexpr TabTexts kTabTexts[kStateTypeCount] = {
    {"漂浮/非漂浮", "Floating/Active", "floatingTab"},
    {"挣扎上区", "Struggle Up Area", "struggleUpTab"},
    {"挣扎下区", "Struggle Down Area", "struggleDownTab"}};

constexpr int kTopPosition = 100;
constexpr int kLeastChartHeight = 70;
constexpr int kTabSpacing = 4;
constexpr int kMsPerSwitchUnit = 100;

int PositionOf(float percent) {
    return static_cast<int>(std::clamp<float>(percent * kStepsPerPercent, 0, kTopPosition));
}

}  // namespace

CAreaActivityThreshDlg::CAreaActivityThreshDlg(StateType type, const CPlatform& platform)
    : m_type(type), m_grid(new QGridLayout(&Content())) {
    setObjectName(kTabTexts[type].name);
    m_grid->setContentsMargins(kTabSpacing, kTabSpacing, kTabSpacing, kTabSpacing);
    m_grid->setVerticalSpacing(kTabSpacing);
    m_grid->setColumnStretch(1, 1);
    const ThresholdPair& pair = kThresholdPairs[type];
    m_areaChart = AddThreshold<WM_AREA_THRESHOLD_CHANGED>("面积位移", "area", platform.*pair.area);
    m_activityChart =
        AddThreshold<WM_ACTIVITY_THRESHOLD_CHANGED>("活动量", "activity", platform.*pair.activity);
}

template <class Message>
CMyAreaActivityPicBox* CAreaActivityThreshDlg::AddThreshold(const QString& label,
                                                            const QString& name, float percent) {
    auto* chart = new CMyAreaActivityPicBox;
    chart->setObjectName(name + "Chart");
    chart->setMinimumHeight(kLeastChartHeight);
    chart->SetTitle(kTabTexts[m_type].chart);
    chart->SetMaxValue(kTopPosition);
    chart->SetThreshold(PositionOf(percent));
    const auto onDrag = [this, chart](int position) {
        chart->SetThreshold(position);
        SendMessage(g_pPlatformTab, Message{{m_type, position}});
    };

    const int row = m_grid->rowCount();
    m_grid->addWidget(new QLabel(label), row, 0);
    m_grid->addWidget(new DragSlider(PositionOf(percent), kTopPosition, name + "Slider", onDrag),
                      row, 1);
    m_grid->addWidget(chart, row + 1, 0, 1, 2);
    m_grid->setRowStretch(row + 1, 1);
    return chart;
}

void CAreaActivityThreshDlg::AddValues(const ZoneValues& values) {
    m_areaChart->AddValue(values.ratio * kStepsPerPercent);
    m_activityChart->AddValue(values.activity * kStepsPerPercent);
}

void CAreaActivityThreshDlg::ClearCharts() {
    m_areaChart->Clear();
    m_activityChart->Clear();
}

CStatesThreshDlg::CStatesThreshDlg(const CPlatform& platform, QWidget* parent)
    : SettingPage("statesThreshPage", parent) {
    AddNumber(
        "状态切换时间(100 毫秒)", platform.StateContinuesThresh / kMsPerSwitchUnit,
        "switchTimeEdit",
        [this](int units) { Send(WM_SWITCH_TIME_CHANGED{units * kMsPerSwitchUnit}); },
        std::numeric_limits<int>::max() / kMsPerSwitchUnit);
    AddChannelList();

    auto* sheet = new CTabSheet;
    sheet->setObjectName("thresholdSheet");
    for (const StateType type : {kFloatingType, kStruggleUpType, kStruggleDownType}) {
        m_tabs[type] = new CAreaActivityThreshDlg(type, platform);
        sheet->AddPage(kTabTexts[type].tab, m_tabs[type]);
    }
    FillRestWith(sheet);
}

void CStatesThreshDlg::AddChannelList() {
    auto* list = new DropList("chartChannelList");
    for (int number = 1; number <= kMaxChannels; ++number) {
        list->addItem(ToQString(ChannelNameOf(number)));
    }
    connect(list, &QComboBox::textActivated, this, [this](const QString& channel) {
        Send(WM_CHART_CHANNEL_CHANGED{ToStdString(channel)});
        ClearCharts();
    });
    Form().addRow("显示通道", list);
}

void CStatesThreshDlg::AddChartValues(const WindowAverages& values) {
    m_tabs[kFloatingType]->AddValues(values.body);
    m_tabs[kStruggleUpType]->AddValues(values.up);
    m_tabs[kStruggleDownType]->AddValues(values.down);
}

void CStatesThreshDlg::ClearCharts() {
    for (CAreaActivityThreshDlg* tab : m_tabs) tab->ClearCharts();
}
