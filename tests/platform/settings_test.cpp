/*
 * Checks that sliders, edits and shapes dragged in the video change the right values of the
 * platform or channel and set the right change flags. The settings tests begin with a saved
 * platform with two channels, so flags that appear come from the test itself. The last test draws
 * the threshold chart on its own, without a platform page.
 */
#include <QTabBar>

#include "platform/threshold_chart.h"
#include "platform_fixture.h"
#include "support/store/sample_data.h"

namespace {

class SettingsTest : public PlatformTest {
public:
    SettingsTest() {
        NewPlatform("甲");
        ToggleChannel(1);
        ToggleChannel(2);
        Save();
        notices.Take();
    }

    bool IsTicked() { return Control("channelSwitch").property("checked").toBool(); }
};

TEST_F(SettingsTest, AContourTakesAlongTheLinesThatItLeavesOutside) {
    Select("通道1", "平台轮廓图");
    // Dragging the corner leaves a contour from 100 to 165 in height. The water line at 140 is
    // still inside and stays, but the lower struggle line, first at 170, is outside, so both
    // struggle lines are placed anew at 118 and 142.
    Drag(Video(), {200, 200}, {220, 165});
    EXPECT_EQ(TextOf("widthLabel"), "120");
    EXPECT_EQ(Channel(1).WaterSurfaceLine, 140);
    Select("通道1", "挣扎上区");
    EXPECT_EQ(TextOf("upLineLabel") + " " + TextOf("downLineLabel"), "118 142");
    Select("通道1", "平台轮廓图");
    // Grabbed inside, the contour moves down by 200 to 300 through 365. The water line at 140 is
    // now outside and is placed at 324.
    Drag(Video(), {150, 130}, {150, 330});
    Select("通道1", "水平面");
    EXPECT_EQ(TextOf("waterLineLabel"), "324");
    Drag(Video(), {210, 324}, {210, 330});
    EXPECT_EQ(Channel(1).WaterSurfaceLine, 330);
    EXPECT_EQ(g_pChangeRegister->GetFlags("通道1"), CHANNEL_DIRTY_GEOMETRY);
}

TEST_F(SettingsTest, AChangeGoesToTheChannelWhosePageOrShapeWasUsed) {
    Select("通道1", "水平面");
    // The right click moves on to channel 2 in the tree but leaves channel 1's page open. The
    // slider therefore still belongs to channel 1, while the line dragged in the video is channel
    // 2's.
    RightClick(Tree(), PointOf(Item("通道2", "挣扎上区")));
    const int upper = DragThumb("upperGrey", -40);
    Drag(Video(), {150, 130}, {150, 120});
    Select("通道1", "标尺设置");
    // The same split for the ruler: both the typed length and the dragged ruler go to channel 1,
    // whose page is open.
    RightClick(Tree(), PointOf(Item("通道2")));
    Retype(Control("rulerLengthEdit"), "150");
    Drag(Video(), {120, 95}, {130, 95});
    EXPECT_EQ(Channel(1).WaterSurfaceHighThresh, upper);
    EXPECT_EQ(Channel(1).CalibrationValue, 150);
    EXPECT_EQ(Channel(2).StruggleUpLine, 120);
    EXPECT_EQ(g_pChangeRegister->GetFlags("通道1"),
              CHANNEL_DIRTY_THRESHOLDS | CHANNEL_DIRTY_CALIBRATION | CHANNEL_DIRTY_RULER_MOVED);
    EXPECT_EQ(g_pChangeRegister->GetFlags("通道2"), CHANNEL_DIRTY_GEOMETRY);
}

TEST_F(SettingsTest, ChannelsAreSwitchedOnlyWithoutTestsOrRecords) {
    g_bTestRunning = true;
    for (const int number : {1, 3}) {
        ToggleChannel(number);
        // Channel 1 stays on and channel 3 stays off, each attempt with one notice.
        EXPECT_EQ(IsTicked(), number == 1);
    }
    EXPECT_EQ(notices.TakeTexts(), Texts(2, "正在采集分析实验数据,此时不能增加/删除通道"));
    EXPECT_FALSE(HasPlatformChanges());

    g_bTestRunning = false;
    ToggleChannel(1);
    EXPECT_EQ(Item("通道1").childCount(), 0);
    // This flag marks a channel that was switched off, too.
    EXPECT_EQ(g_pChangeRegister->GetFlags("通道1"), CHANNEL_DIRTY_NEW);

    CTrackRecord& record = AddTrack("A-动物 1-1");
    RunTest(record, 0, 2);
    ASSERT_TRUE(g_pTrackManager->SaveRecord(record));
    // With a stored record the channel can no longer be removed, even though no test is running.
    ToggleChannel(2);
    EXPECT_TRUE(IsTicked());
    EXPECT_EQ(notices.Take().size(), 1u);
    EXPECT_EQ(g_pPlatform->GetChannelCount(), 1);
}

TEST_F(SettingsTest, ThresholdsFollowOnlyADraggedThumbAndTheSwitchTimeCannotOverflow) {
    Select("状态阈值");
    Find<QTabWidget>(Page(), "thresholdSheet").setCurrentIndex(2);
    // The key may move the slider, but the platform must not follow.
    PressKey(Control("activitySlider"), Qt::Key_PageUp);
    EXPECT_EQ(g_nPlatformDirty, 0);
    const int activity = DragThumb("activitySlider", 30);
    const int area = DragThumb("areaSlider", 60);
    // The sliders count in fifths: a position of 62 means a threshold of 12.4.
    EXPECT_FLOAT_EQ(g_pPlatform->StruggleDownActivityThresh, activity / 5.0f);
    EXPECT_FLOAT_EQ(g_pPlatform->StruggleDownAreaThresh, area / 5.0f);
    EXPECT_EQ(frame->TakeMessages(kAcquisitionPage).at(0), "WM_PLATFORM_PARAMS_CHANGED");
    Retype(Control("switchTimeEdit"), "999999999");
    // The typed number is limited so that the result still fits a 32-bit int, whose maximum is
    // 2147483647.
    EXPECT_EQ(g_pPlatform->StateContinuesThresh, 999999900);
    EXPECT_EQ(g_nPlatformDirty, PLATFORM_DIRTY_STATES);
}

TEST_F(SettingsTest, AWheelOverTheThresholdTabsKeepsTheFloatingPage) {
    Select("状态阈值");
    auto& sheet = Find<QTabWidget>(Page(), "thresholdSheet");
    QTabBar& tabs = *sheet.tabBar();
    // A plain Qt tab bar changes its tab on a wheel turn; this one must react only to clicks.
    TurnWheel(tabs, tabs.tabRect(0).center(), -1);
    EXPECT_EQ(ToStdString(sheet.tabText(sheet.currentIndex())), "漂浮/非漂浮");
    Click(tabs, tabs.tabRect(1).center());
    EXPECT_EQ(ToStdString(sheet.tabText(sheet.currentIndex())), "挣扎上区");
}

TEST_F(SettingsTest, EmptyAndHalfTypedNumbersDoNoHarm) {
    Select("识别算法");
    Retype(Control("heightMaxEdit"), "90");
    // Empties the field. Applying the sizes then takes the valid 90 but keeps the old minimum of
    // 30 and writes it back into the edit.
    PressKey(Control("widthMinEdit"), Qt::Key_A, Qt::ControlModifier);
    PressKey(Control("widthMinEdit"), Qt::Key_Delete);
    Click(Control("setSizeButton"));
    EXPECT_EQ(g_pPlatform->MouseHeightMax, 90);
    EXPECT_EQ(g_pPlatform->MouseWidthMin, 30);
    EXPECT_EQ(TextOf("widthMinEdit"), "30");

    g_bTestRunning = true;
    Select("测试参数");
    // A lone 9, the beginning of 900, must not reach the platform; the completed number does, even
    // during a test.
    Retype(Control("endDelayEdit"), "9");
    EXPECT_EQ(g_pPlatform->EndDelay, 600);
    Type(Control("endDelayEdit"), "00");
    PressKey(Control("endDelayEdit"), Qt::Key_Return);
    EXPECT_EQ(g_pPlatform->EndDelay, 900);
}

using ChartTest = UiTest;

TEST_F(ChartTest, KeepsFiftyBarsColouredByTheirTruncatedValue) {
    CMyAreaActivityPicBox chart;
    chart.resize(500, 200);
    chart.SetMaxValue(100);
    chart.SetThreshold(10);
    for (const float value : {50.0f, 9.9f, 10.0f, 150.0f}) chart.AddValue(value);
    // These make 51 values, so the first, 50, falls out and 9.9 becomes the leftmost bar. Each bar
    // is 500 / 50 = 10 pixels wide.
    for (int i = 0; i < 47; ++i) chart.AddValue(0);
    Show(chart);
    // 9.9 counts as 9, below the threshold of 10; rounded, it would be 10 and red like the next
    // bar.
    EXPECT_EQ(PixelAt(chart, {0, 190}), QColor(Qt::green));
    EXPECT_EQ(PixelAt(chart, {10, 190}), QColor(Qt::red));
    // 150 is above the maximum of 100, and its bar reaches the top.
    EXPECT_EQ(PixelAt(chart, {25, 1}), QColor(Qt::red));
    EXPECT_EQ(PixelAt(chart, {25, 5}), QColor(Qt::white));
    // No bar stands here. The red is the threshold line: 10 of 100 on 200 pixels lies 20 above the
    // bottom.
    EXPECT_EQ(PixelAt(chart, {305, 180}), QColor(Qt::red));
}

}  // namespace
