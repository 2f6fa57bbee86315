#pragma once

#include "model/platform.h"
#include "platform/setting_page.h"

// The setting pages that only tell something.

/// Shown while there is no platform.
class CPlatformDiscriptionDlg : public SettingPage {
public:
    explicit CPlatformDiscriptionDlg(QWidget* parent);
};

class CNewPlatformDiscriptionDlg : public SettingPage {
public:
    CNewPlatformDiscriptionDlg(const std::string& platformName, QWidget* parent);

    void SetName(const std::string& platformName);

private:
    QLabel* m_name;
};

class CChannelUsageDlg : public SettingPage {
public:
    explicit CChannelUsageDlg(QWidget* parent);
};

class CAnimalFieldDiscriptionDlg : public SettingPage {
public:
    explicit CAnimalFieldDiscriptionDlg(QWidget* parent);
};

class CAnimalFieldDlg : public SettingPage {
public:
    CAnimalFieldDlg(const CAnimalField& field, QWidget* parent);
};

class CTimeSegmentDiscriptionDlg : public SettingPage {
public:
    explicit CTimeSegmentDiscriptionDlg(QWidget* parent);
};

class CTimeSegmentDlg : public SettingPage {
public:
    CTimeSegmentDlg(const TimeSegment& segment, QWidget* parent);
};
