// The state relation chart, the clipboard copies and the page's layout.

#include <QClipboard>
#include <QGuiApplication>

#include "acquisition/axis_pic_box.h"
#include "page_test.h"
#include "support/store/sample_data.h"

namespace {

/// Columns of 50 pixels from x = 75, and rows of 30 from y = 25.
class Chart : public UiTest {
protected:
    Chart() {
        g_pPlatform = MakePlatform("P", 1);
        record.AttachChannel("通道1");
        record.Tested = true;
        chart.resize(600, 230);
        Show(chart);
    }
    // The platform is a global and would otherwise outlive this fixture.
    ~Chart() override { g_pPlatform.reset(); }

    // Appends to what the record already holds, so a second call in one test would add to the
    // first track rather than replace it.
    void ShowTrack(float duration, std::vector<StateRun> runs, std::vector<float> activity) {
        record.TrackDuration = duration;
        for (const StateRun& run : runs) record.GetArrays()->runs.Append(run);
        for (const float value : activity) record.GetArrays()->activity.Append(value);
        chart.SetTrackData(record);
    }

    // Declared before the chart and therefore destroyed after it.
    CTrackRecord record{"A-动物 1"};
    CMyAxisPicBox chart{nullptr};
};

TEST_F(Chart, DrawsBandsInTheirRowsAndACurveThatStaysInItsOwn) {
    // Bands start at x = 77 + 50 per second, so the change at 2 s falls on 177 and the one at 5 s
    // on 327. A duration of 10.6 gives an axis of 10 whole seconds, which cuts the last run at 575
    // although it goes on to 10.5.
    ShowTrack(10.6f,
              {{0, 2, State::Swimming}, {2, 5, State::Floating}, {5, 10.5f, State::Struggling}},
              {0.5f, 0.5f, 2, 2});
    const std::pair<QPoint, QColor> pixels[] = {
        {{77, 65}, Qt::green},   {{176, 79}, Qt::green},  {{177, 70}, Qt::white},
        {{177, 35}, Qt::red},    {{326, 49}, Qt::red},    {{327, 95}, Qt::blue},
        {{574, 109}, Qt::blue},  {{575, 109}, Qt::white}, {{100, 160}, Qt::black},
        {{250, 160}, Qt::black}, {{200, 160}, Qt::white}, {{175, 25 + 45}, Qt::green}};
    for (const auto& [at, color] : pixels) EXPECT_EQ(PixelAt(chart, at), color) << at.x();
    // The area spans the three state rows, y 26 to 113. The value 2 is too large for the curve's
    // row, and no black may spill over into these.
    EXPECT_EQ(CountPixels(chart.grab({80, 26, 400, 88}).toImage(), {0, 0, 0}), 0);
    chart.ClearData();
    EXPECT_EQ(PixelAt(chart, {177, 35}), Qt::white);
}

TEST_F(Chart, ATrackUnderOneSecondGetsAnAxisOfOne) {
    // The axis of one second takes the full 500 pixels, so half a second covers 250 of them and
    // ends before x = 327.
    ShowTrack(0.6f, {{0, 0.5f, State::Floating}}, {});
    EXPECT_EQ(PixelAt(chart, {326, 40}), Qt::red);
    EXPECT_EQ(PixelAt(chart, {327, 40}), Qt::white);
}

TEST_F(Chart, TipAndCursorShowWhileTheMouseIsHeldOverAValue) {
    ShowTrack(10, {}, {0.5f, 0.25f});
    auto& tip = Find<QLabel>(chart, "chartTip");
    // 74 lies left of the axis, and 175 is 2.0 s, just past the two values, which last one second
    // each.
    for (const int x : {74, 175}) {
        PressMouse(chart, {x, 60});
        EXPECT_FALSE(tip.isVisible()) << x;
        ReleaseMouse(chart, {x, 60});
    }
    PressMouse(chart, {150, 60});
    EXPECT_TRUE(tip.isVisible());
    // (150 - 75) / 50 gives 1.5 s, which falls into the second value.
    EXPECT_EQ(tip.text(), "当前时间 1.500 秒 \n当前活动量0.250");
    EXPECT_EQ(PixelAt(chart, {150, 60}), Qt::blue);
    // Dragging off the axis hides the tip and the cursor while the button is still down.
    MoveMouse(chart, {0, 60}, Qt::LeftButton);
    EXPECT_FALSE(tip.isVisible());
    ReleaseMouse(chart, {0, 60});
    EXPECT_EQ(PixelAt(chart, {150, 60}), Qt::white);
}

using Page = AcquisitionTest;

TEST_F(Page, CopiesTheTrackPictureAndTheWholeChart) {
    UseFile(SmallScene(3));
    user->Play();
    const std::string track = StartAnimal(2).TrackName;
    Advance(4000);
    const auto copy = [this](const char* command) {
        user->ChooseOnButton("copyButton", command);
        return QGuiApplication::clipboard()->image();
    };
    const QImage chart = copy("复制状态关系图");
    EXPECT_EQ(chart.size(), Find(*frame, "stateChart").size());
    EXPECT_GT(CountPixels(chart, kRed), 0);
    // Raises the pane, which makes the chart taller, and the copy has to take in the added height.
    Click(Find(*frame, "paneTitle"));
    EXPECT_GT(copy("复制状态关系图").height(), chart.height());

    user->Select("A");
    user->Select(track);
    const QImage picture = copy("复制运动轨迹图");
    EXPECT_EQ(picture.size(), QSize(480, 360));
    EXPECT_EQ(picture.pixelColor(1, 1), Qt::white);
    EXPECT_THAT(notices.TakeTexts(),
                ElementsAre("状态关系图复制成功,请将其黏贴至画图工具", testing::_,
                            "轨迹图复制成功,请将其黏贴至画图工具"));
}

TEST_F(Page, NothingOverlapsOnASmallOrLargeScreenAndThePaneRises) {
    const auto place = [this](const char* name) {
        const QWidget& widget = Find(*frame, name);
        // The widgets have different parents, so their places are compared in the coordinates of
        // the page.
        return QRect(widget.mapTo(&user->Page(), QPoint()), widget.size());
    };
    for (const QSize size : {QSize(1366, 640), QSize(1920, 960)}) {
        frame->resize(size);
        Settle();
        // Collects the places seen so far, so each widget is checked against all those before it
        // in the list.
        QRegion taken;
        for (const char* name : {"trackTree", "videoWindow", "platformGroup", "sourceGroup",
                                 "recordingGroup", "channelGroup", "targetGroup", "lowerPane"}) {
            EXPECT_FALSE(taken.intersects(place(name))) << name;
            taken += place(name);
        }
        EXPECT_GE(place("sidePanel").height(), Find(*frame, "sidePanel").sizeHint().height());

        const QRect lowered = place("lowerPane");
        Click(Find(*frame, "paneTitle"));
        // The top edge moves up by 200 while the bottom edge stays. The target group, which would
        // lie underneath, is hidden meanwhile.
        EXPECT_EQ(place("lowerPane"), lowered.adjusted(0, -200, 0, 0));
        EXPECT_FALSE(Find(*frame, "targetGroup").isVisible());
        EXPECT_FALSE(place("lowerPane").intersects(place("sourceGroup")));
        Click(Find(*frame, "paneTitle"));
        EXPECT_EQ(place("lowerPane"), lowered);
    }
}

}  // namespace
