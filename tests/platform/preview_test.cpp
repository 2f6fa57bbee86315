/*
 * Checks the live preview: which source it plays, when it rests, what the chart and video show,
 * and whether the preview and test detectors agree before and after a restart. Time moves only
 * through Advance, and results are read from rendered pixels or by running a detector on a known
 * frame of the scene. Choosing a chart channel empties the chart, which the tests use to tell new
 * bars from old ones.
 */
#include <QComboBox>

#include "imports/gavrolex/detectors.h"
#include "platform_fixture.h"
#include "video/camera_capture.h"

namespace {

int CountPixels(QWidget& widget, const QRect& area, QColor color) {
    const QImage image = widget.grab(area).toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == color;
    }
    return count;
}

class PreviewTest : public PlatformTest {
public:
    /// Switches a channel on and drags its contour from its first place onto another cylinder.
    void AddChannelAt(int number, QPoint offset) {
        ToggleChannel(number);
        Select(ChannelNameOf(number), "平台轮廓图");
        // The point (150, 150) lies inside the contour's first place, 100 to 200 both ways, so the
        // whole contour moves. An offset of (340, 0) puts it at 440 to 540.
        Drag(Video(), {150, 150}, QPoint(150, 150) + offset);
    }

    bool ChartHasBars() {
        QWidget& chart = Control("activityChart");
        // An empty chart has no white pixel, so a single one proves a bar.
        return CountPixels(chart, chart.rect(), Qt::white) > 0;
    }

    /// The x, y and three areas of each target in one frame.
    std::vector<int> Detect(CGavrolex& detector, int frameNumber) {
        GX_MouseTarget targets[4];
        // Without this the result could depend on the frame seen before, and two detectors could
        // not be compared.
        detector.ForgetPreviousFrame();
        const int count = detector.Gavrolex(scene.Frame(frameNumber).data, 640, 480, targets);
        std::vector<int> found;
        for (const GX_MouseTarget& t : std::span(targets, count)) {
            found.insert(found.end(), {t.x, t.y, t.area, t.upArea, t.downArea});
        }
        return found;
    }

    int SourceIndex() { return Find<QComboBox>(Page(), "sourceList").currentIndex(); }
};

TEST_F(PreviewTest, APlatformSetUpOnAFileDetectsTheSameAfterARestart) {
    NewPlatform("甲");
    ChooseVideo(scene);
    ToggleChannel(1);
    AddChannelAt(2, {340, 0});
    Select("通道2", "挣扎下区");
    // Grabs the lower struggle line at its first height, 170.
    Drag(Video(), {490, 170}, {490, 165});
    Select("通道2", "跟踪参数");
    const int low = DragThumb("lowerGrey", 15);
    Select("状态阈值");
    Advance(2000);
    EXPECT_TRUE(ChartHasBars());
    EXPECT_GT(CountPixels(Video(), {440, 100, 140, 120}, Qt::white), 20) << "the floater's label";
    EXPECT_EQ(CountPixels(Video(), {100, 105, 140, 115}, Qt::white), 0) << "a swimmer has none";
    const std::vector<int> before = Detect(*g_pTestDetector, 10);
    // Two animals with five numbers each.
    EXPECT_EQ(before.size(), 10u);
    EXPECT_EQ(Detect(*g_pPreviewDetector, 10), before);
    Save();
    EXPECT_EQ(notices.TakeTexts(), (Texts{"是否保存平台:甲?", "平台保存成功"}));

    Restart();
    Load(0);
    EXPECT_EQ(Channel(2).GetOutline()->GetFrame(), (Rect{440, 100, 540, 200}));
    EXPECT_EQ(Channel(2).StruggleDownLine, 165);
    EXPECT_EQ(Channel(2).LowThreshold, low);
    EXPECT_EQ(Detect(*g_pTestDetector, 10), before);
    EXPECT_EQ(g_pExperiment->GetPlatformName(), "甲");
    Select("状态阈值");
    // Runs past the end of the three-second film.
    Advance(3100);
    // Choosing the channel empties the chart, so bars seen after the next second must come from
    // the film's second run.
    Choose(Control("chartChannelList"), 0);
    EXPECT_FALSE(ChartHasBars());
    Advance(1000);
    EXPECT_TRUE(ChartHasBars()) << "the file starts again at its end";
    SendMessage(g_pPlatformTab, WM_TAB_CHANGED{kDataPage});
    Choose(Control("chartChannelList"), 0);
    Advance(1000);
    EXPECT_FALSE(ChartHasBars()) << "and rests behind another page";
    // The test sends no WM_TAB_CHANGED here: showing the page must be enough to wake the preview.
    g_TabFramework.SetActiveTab(g_pDataTab);
    g_TabFramework.SetActiveTab(g_pPlatformTab);
    Advance(1000);
    EXPECT_TRUE(ChartHasBars()) << "until its page is shown again, announced or not";
    EXPECT_EQ(notices.TakeTexts(), Texts{});
}

TEST_F(PreviewTest, TheChartShowsTheChannelThatIsNamed) {
    NewPlatform("甲");
    ToggleChannel(1);
    AddChannelAt(3, {0, 180});
    Select("状态阈值");
    // The list also holds channels that are off: index 2 is 通道3, and index 1 is 通道2, which is off
    // and so gets no bars.
    for (const int index : {2, 1}) {
        Choose(Control("chartChannelList"), index);
        Advance(1300);
        EXPECT_EQ(ChartHasBars(), index == 2);
    }
}

TEST_F(PreviewTest, AStoredBackgroundReachesBothDetectors) {
    NewPlatform("甲");
    ToggleChannel(1);
    // The button becomes available only with the algorithm chosen below.
    EXPECT_FALSE(Control("sampleBackgroundButton").isEnabled());
    Select("识别算法");
    Click(Control("nonUniformRadio"), QPoint(8, 8));
    ASSERT_FALSE(Detect(*g_pTestDetector, 0).empty());
    Select("通道1", "跟踪参数");
    // The next grab then delivers frame 0, the same frame that is passed to the detector. The
    // animal matches the background exactly and disappears.
    grabs = 0;
    Click(Control("sampleBackgroundButton"));
    const std::vector<int> sampled = Detect(*g_pTestDetector, 0);
    EXPECT_TRUE(sampled.empty()) << "the animal is part of this background";

    // Sampling without a picture must keep the earlier background, which is then saved and
    // compared after the restart.
    camera.Unplug();
    Click(Control("sampleBackgroundButton"));
    EXPECT_EQ(notices.TakeTexts(), Texts{"未能取得视频图像,背景保持不变"});
    camera.PlugIn();
    Save();
    Restart();
    Load(0);
    EXPECT_EQ(Detect(*g_pTestDetector, 0), sampled);
    EXPECT_EQ(Detect(*g_pPreviewDetector, 0), sampled);
}

TEST_F(PreviewTest, NothingTakesTheCameraFromARunningTest) {
    NewPlatform("甲");
    g_bTestRunning = true;
    grabs = 0;
    // Lets time pass while the notice is open, so that the camera has to keep running behind it.
    notices.whileShown = [this](const Notice&) { Advance(100); };
    // A file stands ready, but the refusal must come without using it.
    choosers.AnswerFile("other.avi");
    ChooseSource(kFileEntry);
    EXPECT_EQ(notices.TakeTexts(), Texts{"正在采集分析实验数据,此时不能更换视频源"});
    EXPECT_EQ(SourceIndex(), 0);
    EXPECT_EQ(g_pPlatform->VideoSourceType, kCameraSource);
    SendMessage(g_pPlatformTab, WM_TAB_CHANGED{kAcquisitionPage});
    Advance(400);
    // The count covers the time under the notice and the time behind the other page.
    EXPECT_EQ(grabs, 10);
}

TEST_F(PreviewTest, AnUnpluggedCameraGoesBlankAndCanBeChosenAgain) {
    NewPlatform("甲");
    Advance(100);
    const QColor blank(156, 237, 232);
    camera.Unplug();
    Advance(2500);
    EXPECT_EQ(PixelAt(Video(), {5, 5}), blank);
    camera.PlugIn();
    // Entry 0 is already selected; choosing it again must still reconnect the camera.
    ChooseSource(0);
    Advance(100);
    EXPECT_NE(PixelAt(Video(), {5, 5}), blank);
    EXPECT_EQ(notices.TakeTexts(), Texts{});
}

TEST_F(PreviewTest, ACancelledChoiceChangesNothingAndARefusedFileLeavesNothingRunning) {
    NewPlatform("甲");
    // Stands for a file chooser that is cancelled: the list returns to the camera, which keeps
    // running.
    choosers.AnswerFile(std::nullopt);
    ChooseSource(kFileEntry);
    EXPECT_EQ(SourceIndex(), 0);
    EXPECT_TRUE(g_pCamera->IsRunning());

    ChooseVideo(Scene("empty", 0.2));
    EXPECT_EQ(notices.TakeTexts(), Texts{"该视频与平台视频源分辨率不一致"});
    // Unlike a cancelled choice, a refused file remains selected and counts as a change, while the
    // camera stays off.
    EXPECT_EQ(SourceIndex(), kFileEntry);
    EXPECT_EQ(g_nPlatformDirty, PLATFORM_DIRTY_VIDEO_SOURCE);
    // Coming back to the page must not start the old source again.
    SendMessage(g_pPlatformTab, WM_TAB_CHANGED{kPlatformPage});
    Advance(200);
    EXPECT_EQ(PixelAt(Video(), {5, 5}), QColor(156, 237, 232));
    EXPECT_FALSE(g_pCamera->IsRunning());
}

}  // namespace
