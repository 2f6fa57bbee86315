/*
 * Declares one page class for each group of channel settings. Each constructor takes the values to
 * show at first, and the setters bring a page up to date when a value changes elsewhere. Pages
 * with grey limits share their sliders through GreyLimitsPage.
 */
#pragma once

#include <QCheckBox>

#include "platform/platform_messages.h"
#include "platform/setting_page.h"

// The page of a channel's item, and those of the items under it.

class CChannelDiscriptionDlg : public SettingPage {
public:
    CChannelDiscriptionDlg(const std::string& channelName, bool enabled, QWidget* parent);

    /// Sends nothing.
    void SetTicked(bool ticked) { m_switch->setChecked(ticked); }
    // There is no counterpart that enables the switch again; the page stays readable and SetTicked
    // still works.
    void DisableSwitch() { m_switch->setEnabled(false); }

private:
    QCheckBox* m_switch;
};

class CContourParamDlg : public SettingPage {
public:
    CContourParamDlg(const Rect& contour, QWidget* parent);

    // Replaces all four labels at once; width and height are worked out from the rectangle.
    void SetContour(const Rect& contour);

private:
    QLabel* m_left;
    QLabel* m_top;
    QLabel* m_width;
    QLabel* m_height;
};

/// A page with the sliders of a pair of grey limits.
class GreyLimitsPage : public SettingPage {
protected:
    using SettingPage::SettingPage;

    // Message must be an aggregate derived from GreyLimitChange, because it is built with nested
    // braces.
    template <class Message>
    void AddGreyLimits(const std::string& channelName, int upper, int lower);
};

class CWaterSurfaceParamDlg : public GreyLimitsPage {
public:
    CWaterSurfaceParamDlg(const CChannel& channel, QWidget* parent);

    void SetLine(int y) { m_line->setNum(y); }

private:
    QLabel* m_line;
};

class CStruggleLineDlg : public SettingPage {
public:
    CStruggleLineDlg(const CChannel& channel, QWidget* parent);

    // Changes the label of the upper line; the lower one has SetDownLine.
    void SetLine(int y) { m_upLine->setNum(y); }
    void SetDownLine(int y) { m_downLine->setNum(y); }

private:
    QLabel* m_upLine;
    QLabel* m_downLine;
};

class CRulerSettingDlg : public SettingPage {
public:
    CRulerSettingDlg(const CChannel& channel, QWidget* parent);
};

class CTrackThreshDlg : public GreyLimitsPage {
public:
    CTrackThreshDlg(const CChannel& channel, int algorithm, QWidget* parent);

    /// Only the non-uniform algorithm uses a background.
    void SetAlgorithm(int algorithm);

private:
    // Set in the constructor body, so it must not be used before that point.
    QPushButton* m_sampleButton;
};
