/*
 * Builds the setting pages of one channel from its current values and reports the user's changes
 * as messages that carry the channel's name. The pages do not write to the channel themselves.
 * Values that are dragged in the video appear here as labels, which the owner of a page refreshes
 * through its setters, while switches, sliders and number fields call Send when they are used.
 */
#include "platform/channel_pages.h"

#include <QPushButton>

#include "window/messages.h"

namespace {
constexpr int kBrightestGrey = 255;
}

CChannelDiscriptionDlg::CChannelDiscriptionDlg(const std::string& channelName, bool enabled,
                                               QWidget* parent)
    : SettingPage("channelPage", parent), m_switch(new QCheckBox("启用该通道")) {
    AddValue("通道名称", channelName, "channelNameLabel");
    m_switch->setObjectName("channelSwitch");
    SetTicked(enabled);
    // clicked is emitted for the user's clicks but not for setChecked, so SetTicked can update the
    // box without a message going out. The name is captured by value because the parameter is a
    // reference that may not outlive the constructor.
    connect(m_switch, &QCheckBox::clicked, this, [this, channelName](bool ticked) {
        Send(WM_CHANNEL_ENABLED{channelName, ticked});
    });
    Form().addRow(m_switch);
    AddGuidance("启用后，请在该通道下的各项中设置轮廓、水平面、挣扎区、标尺和跟踪参数。");
}

// The AddValue calls run in the order in which the members are declared in the class, so
// reordering the members would also reorder these calls.
CContourParamDlg::CContourParamDlg(const Rect& contour, QWidget* parent)
    : SettingPage("contourPage", parent),
      m_left(AddValue("左(像素)", {}, "leftLabel")),
      m_top(AddValue("上(像素)", {}, "topLabel")),
      m_width(AddValue("宽度(像素)", {}, "widthLabel")),
      m_height(AddValue("高度(像素)", {}, "heightLabel")) {
    // The labels start with empty text, and this call fills them the same way as later updates do.
    SetContour(contour);
    AddGuidance("在视频中拖动黄色方框及其控制点，使它框住水缸，且不与其他通道重叠。");
}

void CContourParamDlg::SetContour(const Rect& contour) {
    m_left->setNum(contour.left);
    m_top->setNum(contour.top);
    m_width->setNum(contour.Width());
    m_height->setNum(contour.Height());
}

// Message decides which pair of limits a change is meant for; both sliders send the same type and
// differ in isUpper. The template is defined in this source file, so it can be used just by the
// pages that are implemented here.
template <class Message>
void GreyLimitsPage::AddGreyLimits(const std::string& channelName, int upper, int lower) {
    const auto reporter = [&](bool isUpper) {
        // The inner function outlives this call, so it copies the name and the flag, whereas the
        // outer one may hold references.
        return [this, channelName, isUpper](int grey) {
            // The inner braces fill the GreyLimitChange base of the message, the outer ones the
            // message itself.
            Send(Message{{channelName, isUpper, grey}});
        };
    };
    Form().addRow("灰度上限", new DragSlider(upper, kBrightestGrey, "upperGrey", reporter(true)));
    Form().addRow("灰度下限", new DragSlider(lower, kBrightestGrey, "lowerGrey", reporter(false)));
}

CWaterSurfaceParamDlg::CWaterSurfaceParamDlg(const CChannel& channel, QWidget* parent)
    : GreyLimitsPage("waterSurfacePage", parent),
      m_line(AddValue("水平面位置", std::to_string(channel.WaterSurfaceLine), "waterLineLabel")) {
    // Reports go out as water surface limits, apart from those of CTrackThreshDlg, which uses the
    // same sliders for the tracking limits.
    AddGreyLimits<WM_WATER_GREY_THRESHOLD_CHANGED>(
        channel.GetName(), channel.WaterSurfaceHighThresh, channel.WaterSurfaceLowThresh);
    AddGuidance("在视频中把绿线拖到水面。拖动滑块设置水面附近动物的灰度范围，以排除水面反光。");
}

CStruggleLineDlg::CStruggleLineDlg(const CChannel& channel, QWidget* parent)
    : SettingPage("struggleLinePage", parent),
      m_upLine(AddValue("挣扎上区位置", std::to_string(channel.StruggleUpLine), "upLineLabel")),
      m_downLine(
          AddValue("挣扎下区位置", std::to_string(channel.StruggleDownLine), "downLineLabel")) {
    AddGuidance("红线以上是挣扎上区，蓝线以下是挣扎下区。在视频中上下拖动选中的线。");
}

CRulerSettingDlg::CRulerSettingDlg(const CChannel& channel, QWidget* parent)
    : SettingPage("rulerPage", parent) {
    // The name is copied into the handler, so the handler does not depend on the channel object
    // after construction.
    AddNumber("标尺实际长度(毫米)", channel.CalibrationValue, "rulerLengthEdit",
              [this, name = channel.GetName()](int mm) {
                  Send(WM_RULER_MOVED{name, mm});
              });
    AddGuidance("在视频中拖动标尺的标签和两端，使它对齐一段已知的长度，再输入该长度。");
}

CTrackThreshDlg::CTrackThreshDlg(const CChannel& channel, int algorithm, QWidget* parent)
    : GreyLimitsPage("trackThreshPage", parent) {
    AddGreyLimits<WM_GREY_THRESHOLD_CHANGED>(channel.GetName(), channel.HighThreshold,
                                             channel.LowThreshold);
    m_sampleButton =
        AddButton("背景采集", "sampleBackgroundButton",
                  [this, name = channel.GetName()] { Send(WM_SAMPLE_BACKGROUND{name}); });
    // Has to follow the creation of m_sampleButton, which SetAlgorithm uses.
    SetAlgorithm(algorithm);
    AddGuidance("拖动滑块设置动物的灰度范围（0 为黑，255 为白）。");
    AddGuidance("识别算法为“背景亮度不均匀”时，请在放入动物之前采集背景。");
}

void CTrackThreshDlg::SetAlgorithm(int algorithm) {
    m_sampleButton->setEnabled(algorithm == kNonUniformBackground);
}
