/*
 * Shows the platform, the source and the running tests beside the video. Each test is an entry in
 * the channel box that carries its channel number and animal name as item data, so the panel keeps
 * no list of its own. Adding or removing a test selects the first entry and refreshes the animal
 * rows from it.
 */
#include "acquisition/side_panel.h"

#include "controls/group_frame.h"
#include "window/convert.h"

namespace {

// Has to be Qt::UserRole, the role under which addItem stores its data argument.
constexpr int kChannelRole = Qt::UserRole;
constexpr int kAnimalRole = Qt::UserRole + 1;
constexpr int kGap = 4;
constexpr QMargins kGroupMargins(5, 10, 4, 5);

}  // namespace

SidePanel::SidePanel(QWidget* parent) : QWidget(parent) {
    setObjectName("sidePanel");
    m_column->setContentsMargins({});
    m_column->setSpacing(kGap);

    m_recordVideo->setObjectName("recordCheck");
    m_recordVideo->setChecked(true);
    m_channels->setObjectName("channelCombo");
    connect(m_channels, &QComboBox::currentIndexChanged, this, &SidePanel::OnChannelComboSelChange);

    AddGroup("实验平台", "platformGroup").addRow(m_platformName);
    AddGroup("视频源", "sourceGroup").addRow(m_sourceName);
    AddTestGroup("录像参数", "recordingGroup").addRow(m_recordVideo);
    AddTestGroup("通道选项", "channelGroup").addRow(m_channels);
    m_column->addStretch();
    QFormLayout& status = AddTestGroup("目标状态", "targetGroup");
    // Both sets of rows share one form, the animal's being created first.
    m_animal.emplace(status);
    m_target.emplace(status);
}

QFormLayout& SidePanel::AddGroup(const QString& caption, const char* name) {
    auto* group = new CGroupFrame(this, caption);
    group->setObjectName(name);
    m_column->addWidget(group);
    auto* form = new QFormLayout(group);
    form->setContentsMargins(kGroupMargins);
    form->setSpacing(kGap);
    return *form;
}

QFormLayout& SidePanel::AddTestGroup(const QString& caption, const char* name) {
    QFormLayout& form = AddGroup(caption, name);
    // The form's parent is the group frame, which is what SetTestGroupsVisible shows and hides.
    m_testGroups.push_back(form.parentWidget());
    return form;
}

void SidePanel::ShowPlatformName(const std::string& name) {
    m_platformName->setText(ToQString(name));
}

void SidePanel::ShowSourceName(const std::string& name) {
    m_sourceName->setText(ToQString(name));
}

void SidePanel::AddTest(int channel, const std::string& channelName,
                        const std::string& animalName) {
    m_channels->addItem(ToQString(channelName), channel);
    // The first entry becomes current inside addItem, before it has its animal name; ShowFirstTest
    // below refreshes the rows once the name is there.
    m_channels->setItemData(m_channels->count() - 1, ToQString(animalName), kAnimalRole);
    ShowFirstTest();
}

void SidePanel::RemoveTest(int channel) {
    m_channels->removeItem(m_channels->findData(channel, kChannelRole));
    ShowFirstTest();
}

void SidePanel::ShowFirstTest() {
    m_channels->setCurrentIndex(0);
    // Called directly because the box sends no signal when the index stays the same, as when
    // another test is added while the first is shown.
    OnChannelComboSelChange();
}

// Gives -1 with no test. The index is checked because missing item data would convert to 0, which
// could pass for a channel.
int SidePanel::GetShownChannel() const {
    return m_channels->currentIndex() < 0 ? -1 : m_channels->currentData(kChannelRole).toInt();
}

void SidePanel::OnChannelComboSelChange() {
    if (GetShownChannel() >= 0) {
        m_animal->ShowAnimal(ToStdString(m_channels->currentData(kAnimalRole).toString()));
    } else {
        m_animal->Clear();
        m_target->Clear();
    }
}

void SidePanel::SetTestGroupsVisible(bool visible) {
    for (QWidget* group : m_testGroups) group->setVisible(visible);
}
