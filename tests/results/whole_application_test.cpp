// From a video to the exported workbook, through the application's own windows.

#include <QMainWindow>
#include <QSlider>
#include <gmock/gmock.h>

#include "check_boxes.h"
#include "grid_texts.h"
#include "scenes/scene.h"
#include "support/acquisition/acquisition_driver.h"
#include "support/app/application_test.h"
#include "support/workbook/read_back.h"

using testing::ElementsAre;

namespace {

// Length of the scene's video. The constructor moves the clock one second further, so that both
// tests reach their end.
constexpr int kVideoSeconds = 12;

// The constructor goes through the platform, design and acquisition pages in that order, as the
// tracks need the group and the tests need the platform's video and channels.
class WholeApplication : public ApplicationTest {
public:
    /// Afterwards the animals 1 and 2 of "对照组" are tested, and the third has an untested event.
    WholeApplication() {
        StartAsNewUser();
        NewExperiment("实验1");
        LoadScenePlatform();
        ClickTab(kDesignPage);
        EnterGroup(1, "对照组", 3);

        ClickTab(kAcquisitionPage);
        AcquisitionDriver user(*this, Frame());
        user.AddTrack("对照组-动物 3");
        user.Play();
        // Animal 2 takes the first channel and is started first, which lets the tests tell the
        // order of testing from the order of listing.
        user.StartTest(user.AddTrack("对照组-动物 2"), "通道1");
        user.StartTest(user.AddTrack("对照组-动物 1"), "通道2");
        Advance((kVideoSeconds + 1) * 1000);
        ClickTab(kDataPage);
        notices.Take();
    }

    void LoadScenePlatform() {
        // The platform is stored directly, past the windows; only loading it goes through the
        // dialog.
        const Scene scene("black-on-light", kVideoSeconds);
        const auto platform = scene.MakePlatform();
        platform->SetName("平台1");
        platform->VideoSourceType = kFileSource;
        platform->VideoFilePath = installation.folder / "scene.avi";
        ASSERT_TRUE(scene.WriteAvi(platform->VideoFilePath));
        ASSERT_TRUE(g_pPlatformManager->SaveNewPlatform(*platform));

        ClickTab(kPlatformPage);
        // Queued before the click below, which opens the dialog. The Down key picks the stored
        // platform in the list.
        dialogs.Expect([](QDialog& dialog) {
            PressKey(Find(dialog, "platformList"), Qt::Key_Down);
            Click(Find(dialog, "okButton"));
        });
        Click(Find(Frame(), "loadPlatformButton"));
    }

    QTreeWidget& Settings() { return Find<QTreeWidget>(Frame(), "settingsTree"); }

    void RaiseAreaThreshold() {
        ClickTab(kPlatformPage);
        Click(Settings(), PointOf(FindItem(Settings(), "状态阈值")));
        auto& slider = Find<QSlider>(Frame(), "areaSlider");
        // Pressing, moving and releasing imitate a drag, so the slider emits its press and release
        // signals as with a mouse.
        slider.setSliderDown(true);
        slider.setSliderPosition(slider.maximum());
        slider.setSliderDown(false);
        ClickTab(kDataPage);
    }

    void AddSegment(const char* name, const char* start, const char* end) {
        ClickTab(kPlatformPage);
        // The right click below opens the menu and then the dialog, so both answers must be
        // waiting.
        choosers.AnswerMenu("添加时间分段");
        dialogs.Expect([&](QDialog& dialog) {
            Retype(Find(dialog, "nameEdit"), name);
            Retype(Find(dialog, "startEdit"), start);
            Retype(Find(dialog, "endEdit"), end);
            Click(Find(dialog, "okButton"));
        });
        RightClick(Settings(), PointOf(FindItem(Settings(), "数据分析")));
        ClickTab(kDataPage);
    }

    void Untick(const char* item, const char* button) {
        dialogs.Expect([&](QDialog& dialog) {
            ClickCheckBox(Find<QTreeWidget>(dialog, "listOptionTree"), item);
            Click(Find(dialog, button));
        });
        Click(Find(Frame(), "listOptionsButton"));
    }

    TextTable Exported() {
        const std::filesystem::path path = installation.folder / "结果.xls";
        choosers.AnswerFile(path);
        Click(Find(Frame(), "exportButton"));
        return ReadTextTable(path);
    }

    void ExpectStoredValuesListed() {
        // The rows are checked first: with an empty grid the loop would compare nothing and pass.
        ASSERT_THAT(ColumnOf(Rows(), 3), ElementsAre("对照组-动物 1-1", "对照组-动物 2-1"));
        for (const Texts& row : Rows()) {
            EXPECT_EQ(StatesOf(row), StoredStates(installation, row[3]));
        }
    }

    CGridCtrl& Grid() { return Find<CGridCtrl>(Frame(), "resultsGrid"); }
    TextTable Rows() { return TextsOf(Grid(), 2); }
};

TEST_F(WholeApplication, ResultsOfAVideoAreListedRefreshedAndKeptAcrossARestart) {
    ExpectStoredValuesListed();
    const TextTable measured = Rows();
    EXPECT_THAT(ColumnOf(measured, 4), ElementsAre("通道2", "通道1"));
    EXPECT_EQ(Exported(), TextsOf(Grid()));

    RaiseAreaThreshold();
    // A changed threshold alone leaves the listed values as they were; the refresh works them out
    // anew.
    EXPECT_EQ(Rows(), measured);
    Click(Find(Frame(), "refreshButton"));
    ExpectStoredValuesListed();
    const TextTable refreshed = Rows();
    // Column 7 is the floating time, here of animal 2. A higher area threshold counts more of the
    // video as floating.
    EXPECT_GT(std::stod(refreshed[1][7]), std::stod(measured[1][7]));

    // Without a Save: the refresh alone has stored them.
    StartAndLogIn();
    OpenExperiment(CExperimentFile::GetTempPath());
    ClickTab(kDataPage);
    EXPECT_EQ(Rows(), refreshed);
    // Working everything out again gives the same values, so the raised threshold was kept as
    // well.
    Click(Find(Frame(), "refreshButton"));
    EXPECT_EQ(Rows(), refreshed);
}

TEST_F(WholeApplication, SegmentsAndListOptionsDecideWhatIsListedAndExported) {
    AddSegment("前段", "0", "4");
    AddSegment("后段", "4", "10");
    const TextTable bySegment = Rows();
    ASSERT_THAT(ColumnOf(bySegment, 7), ElementsAre("前段", "后段", "前段", "后段"));
    for (const Texts& row : bySegment) {
        // The three states fill the segment. Four values rounded to two decimals are off by at
        // most 0.005 each, 0.02 together.
        EXPECT_NEAR(std::stod(row[10]) + std::stod(row[13]) + std::stod(row[16]), std::stod(row[6]),
                    0.02);
    }
    // The animal of the second channel begins by floating, that of the first by swimming.
    EXPECT_GT(std::stod(bySegment[0][11]), 50);
    // Rows 0 and 2 are 前段 of animals 1 and 2, and column 11 is the share of floating in percent.
    EXPECT_LT(std::stod(bySegment[2][11]), 50);
    EXPECT_EQ(Exported(), TextsOf(Grid()));

    // Cancel must also forget the click: the next dialog has to start ticked again, or the second
    // click would tick the item instead.
    Untick("对照组-动物 1", "cancelButton");
    EXPECT_EQ(Rows(), bySegment);
    Untick("对照组-动物 1", "okButton");
    ASSERT_THAT(ColumnOf(Rows(), 3), ElementsAre("对照组-动物 2-1"));
    EXPECT_EQ(Rows()[0][0], "1");
    // With the options accepted, the whole track is listed once, with blank segment cells, in
    // place of its two segments.
    EXPECT_EQ(Rows()[0][7], "");
    EXPECT_EQ(StatesOf(Rows()[0]), StoredStates(installation, "对照组-动物 2-1"));
    EXPECT_EQ(Exported(), TextsOf(Grid()));
}

}  // namespace
