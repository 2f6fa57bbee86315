/*
 * Implements the pages for the values of the whole platform: video source, recognition algorithm,
 * animal size and test delays. User actions become messages through Send, and the pages do not
 * change the platform themselves. The video source page shows a choice as selected when ShowSource
 * has confirmed it, and the size page collects its four limits and sends them together.
 */
#include "platform/parameter_pages.h"

#include <QRadioButton>

#include "video/camera_capture.h"
#include "window/choosers.h"
#include "window/convert.h"

CVideoSourceDlg::CVideoSourceDlg(int sourceType, QWidget* parent)
    : SettingPage("videoSourcePage", parent),
      m_list(new DropList("sourceList")),
      m_sourceType(sourceType) {
    // Unlike a change of the index, this also reports the entry that is selected already.
    connect(m_list, &QComboBox::activated, this, &CVideoSourceDlg::OnItemChosen);
    Form().addRow("视频源", m_list);
    AddGuidance("选择一台摄像机或一个 AVI 文件。视频的分辨率须与平台一致，新平台为 640 x 480。");
    AddGuidance("摄像机断开后，请重新连接并再次选择它。");
}

// Stores the confirmed source before rebuilding the list, because FillList takes the selection
// from these two members.
void CVideoSourceDlg::ShowSource(int sourceType, int camera) {
    m_sourceType = sourceType;
    m_camera = camera;
    FillList();
}

// Cameras come and go while the program runs.
void CVideoSourceDlg::showEvent(QShowEvent*) {
    FillList();
}

// Cameras come first and the file entry must stay last, since FileIndex is the count less 1. With
// two cameras the entries 0 and 1 are cameras and 2 is the file. Without cameras a general camera
// entry takes index 0, so there is always one before the file.
void CVideoSourceDlg::FillList() {
    m_list->clear();
    for (const std::string& name : CCameraCapture::GetCameraNames()) {
        m_list->addItem(ToQString("摄像机:" + name));
    }
    if (m_list->count() == 0) m_list->addItem("打开摄像机");
    m_list->addItem("打开视频文件");
    // A camera number that is no longer in the list gives -1, which leaves nothing selected: with
    // two cameras, m_camera = 2 is not below FileIndex() = 2.
    const int cameraIndex = m_camera < FileIndex() ? m_camera : -1;
    m_list->setCurrentIndex(m_sourceType == kFileSource ? FileIndex() : cameraIndex);
}

void CVideoSourceDlg::OnItemChosen(int index) {
    // Worked out before FillList, which may find another number of cameras and so move the file
    // entry.
    const bool isFile = index == FileIndex();
    // Puts the selection back to the confirmed source, so a cancelled file choice or a source that
    // fails to open does not stay on display.
    FillList();
    if (!isFile) {
        Send(WM_VIDEO_SOURCE_CHOSEN{.type = kCameraSource, .camera = index});
    } else if (const auto path =
                   ChooseFile(this, {.filter = "avi file(*.avi)", .defaultExtension = "avi"})) {
        Send(WM_VIDEO_SOURCE_CHOSEN{.type = kFileSource, .path = path->string()});
    }
}

// m_size is a message as well as the store for the limits; its values follow the order of the
// struct's fields.
CTrackParamDlg::CTrackParamDlg(const CPlatform& platform, QWidget* parent)
    : SettingPage("algorithmPage", parent),
      m_size{platform.MouseWidthMin, platform.MouseWidthMax, platform.MouseHeightMin,
             platform.MouseHeightMax} {
    AddAlgorithm("背景亮度均匀", "uniformRadio", kUniformBackground, platform.Arithmetic);
    AddAlgorithm("背景亮度不均匀", "nonUniformRadio", kNonUniformBackground, platform.Arithmetic);
    AddSizeRow("动物宽度(像素)", m_size.widthMin, "widthMinEdit", m_size.widthMax, "widthMaxEdit");
    AddSizeRow("动物高度(像素)", m_size.heightMin, "heightMinEdit", m_size.heightMax,
               "heightMaxEdit");
    AddButton("设置", "setSizeButton", [this] { OnSetSize(); });
    AddGuidance("大小在此范围之外的目标不会被识别为动物。修改范围后请单击“设置”。");
}

void CTrackParamDlg::AddAlgorithm(const QString& text, const char* name, int algorithm,
                                  int chosen) {
    auto* radio = new QRadioButton(text);
    radio->setObjectName(name);
    radio->setChecked(algorithm == chosen);
    // clicked comes from the user alone, so the initial setChecked sends nothing.
    connect(radio, &QRadioButton::clicked, this,
            [this, algorithm] { Send(WM_ALGORITHM_CHANGED{algorithm}); });
    Form().addRow(radio);
}

void CTrackParamDlg::AddSizeRow(const QString& label, int& min, const char* minName, int& max,
                                const char* maxName) {
    auto* row = new QHBoxLayout;
    const auto add = [&](const QString& caption, int& limit, const char* name) {
        // Keeps the address of the limit next to its edit. The addresses point into m_size, which
        // lives as long as the page.
        m_sizeEdits.push_back({new WholeNumberEdit(limit, name), &limit});
        row->addWidget(new QLabel(caption));
        row->addWidget(m_sizeEdits.back().edit);
    };
    add("最小", min, minName);
    add("最大", max, maxName);
    Form().addRow(label, row);
}

// An empty field falls back to its last limit: if 20 was set and the field is cleared, the limit
// stays 20 and the field shows 20 again. Nothing is sent while the user types, so the four limits
// arrive as one change.
void CTrackParamDlg::OnSetSize() {
    for (const auto& [edit, limit] : m_sizeEdits) {
        *limit = edit->Value().value_or(*limit);
        edit->SetValue(*limit);
    }
    Send(m_size);
}

CTestParamDlg::CTestParamDlg(const CPlatform& platform, QWidget* parent)
    : SettingPage("testParamPage", parent) {
    // Both delays share one message type, and the flag tells them apart: true for StartDelay,
    // false for EndDelay. The returned function copies the flag, because it runs long after this
    // constructor has ended.
    const auto reporter = [this](bool start) {
        return [this, start](int seconds) { Send(WM_TEST_DELAY_CHANGED{start, seconds}); };
    };
    AddNumber("延时开始(秒)", platform.StartDelay, "startDelayEdit", reporter(true));
    AddNumber("延时结束(秒)", platform.EndDelay, "endDelayEdit", reporter(false));
    AddGuidance("延时开始：发出开始命令后，等待多久才开始记录。");
    AddGuidance("延时结束：测试的时长，记录满这段时间后自动结束。");
}
