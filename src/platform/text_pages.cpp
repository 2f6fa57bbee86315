#include "platform/text_pages.h"

#include "window/convert.h"

CPlatformDiscriptionDlg::CPlatformDiscriptionDlg(QWidget* parent)
    : SettingPage("helpPage", parent) {
    AddGuidance("实验平台保存一套实验装置的全部设置：视频源、识别算法、通道、状态阈值和测试参数。");
    AddGuidance("请用左上角的按钮新建平台，或加载已保存的平台。");
}

CNewPlatformDiscriptionDlg::CNewPlatformDiscriptionDlg(const std::string& platformName,
                                                       QWidget* parent)
    : SettingPage("rootPage", parent),
      m_name(AddValue("平台名称", platformName, "platformNameLabel")) {
    AddGuidance("请依次设置视频源、识别算法、视频通道、状态阈值和测试参数，然后保存平台。");
    AddGuidance("右键单击树中的平台名称，可将平台另存为新平台。");
}

void CNewPlatformDiscriptionDlg::SetName(const std::string& platformName) {
    m_name->setText(ToQString(platformName));
}

CChannelUsageDlg::CChannelUsageDlg(QWidget* parent) : SettingPage("channelUsagePage", parent) {
    AddGuidance("每个通道对应画面中的一个水缸，最多 16 个。选择一个通道并勾选“启用该通道”。");
    AddGuidance("在树中选中通道下的轮廓、水平面、挣扎区或标尺，即可在视频中拖动它。");
    AddGuidance("添加第一条轨迹之后不能再增删通道。");
}

CAnimalFieldDiscriptionDlg::CAnimalFieldDiscriptionDlg(QWidget* parent)
    : SettingPage("animalFieldsPage", parent) {
    AddGuidance("动物属性是为每只动物记录的信息，如体重、性别，并随实验结果一起导出。");
    AddGuidance("右键单击“动物属性”可添加属性项；右键单击某个属性项可删除它。");
    AddGuidance("增删属性项会清空已填写的全部属性值。");
}

CAnimalFieldDlg::CAnimalFieldDlg(const CAnimalField& field, QWidget* parent)
    : SettingPage("animalFieldPage", parent) {
    AddValue("属性名", field.name, "nameLabel");
    AddValue("类型", field.IsNumeric() ? "数值型" : "文本型", "typeLabel");
    AddValue("单位", field.unit, "unitLabel");
    AddValue("备注", field.description, "remarkLabel");
}

CTimeSegmentDiscriptionDlg::CTimeSegmentDiscriptionDlg(QWidget* parent)
    : SettingPage("timeSegmentsPage", parent) {
    AddGuidance("添加时间分段后，“数据管理”页按每个分段分别统计各项指标。");
    AddGuidance("右键单击“数据分析”可添加时间分段；右键单击某个分段可删除它。");
    AddGuidance("时间分段不随平台保存。");
}

CTimeSegmentDlg::CTimeSegmentDlg(const TimeSegment& segment, QWidget* parent)
    : SettingPage("timeSegmentPage", parent) {
    AddValue("分段名称", segment.name, "nameLabel");
    AddValue("开始时间(秒)", std::to_string(segment.start), "startLabel");
    AddValue("结束时间(秒)", std::to_string(segment.end), "endLabel");
}
