#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>

#include "acquisition/status_rows.h"

/// The column beside the video: platform, source, recording, and the state of one running test.
class SidePanel : public QWidget {
public:
    explicit SidePanel(QWidget* parent);

    void ShowPlatformName(const std::string& name);
    void ShowSourceName(const std::string& name);

    bool IsRecordingWanted() const { return m_recordVideo->isChecked(); }
    void UntickRecording() { m_recordVideo->setChecked(false); }

    /// The channel list holds the tests under way; after each change, the first is shown.
    void AddTest(int channel, const std::string& channelName, const std::string& animalName);
    void RemoveTest(int channel);
    /// A channel index, or -1 without a test.
    int GetShownChannel() const;
    TargetRows& Target() { return *m_target; }

    /// Hides or shows all but the platform and the source.
    void SetTestGroupsVisible(bool visible);

private:
    QFormLayout& AddGroup(const QString& caption, const char* name);
    QFormLayout& AddTestGroup(const QString& caption, const char* name);
    void ShowFirstTest();
    void OnChannelComboSelChange();

    QVBoxLayout* m_column = new QVBoxLayout(this);
    QLabel* m_platformName = new ValueLabel("platformNameLabel");
    QLabel* m_sourceName = new ValueLabel("sourceNameLabel");
    QCheckBox* m_recordVideo = new QCheckBox("是否录像");
    QComboBox* m_channels = new QComboBox;
    std::optional<AnimalRows> m_animal;
    std::optional<TargetRows> m_target;
    std::vector<QWidget*> m_testGroups;
};
