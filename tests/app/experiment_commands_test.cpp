/*
 * Runs the whole application through creating, saving, closing and reopening experiments, with
 * scripted answers to its questions and file dialogs. A saved experiment is reached through a
 * pointer file: SaveNewExperiment returns its path and OpenExperiment takes it. Until then a
 * temporary pointer leads to it. The dirty flags in the globals say what still waits to be stored,
 * and several tests set them by hand. Taking the notices also clears them, so each check sees what
 * was raised since the last one.
 */
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <gmock/gmock.h>

#include "base/paths.h"
#include "support/app/application_test.h"
#include "support/camera/scripted_camera.h"
#include "support/store/damaged_page.h"
#include "support/store/sample_data.h"
#include "support/ui/input.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char kLeave[] = "是否退出 \"Korvintal   强迫游泳实验视频分析系统\" ";
constexpr char kSaveChanges[] = "是否保存对当前实验的修改?";
constexpr char kNeedsPlatform[] = "请继续完成实验平台设置,再保存实验!";
constexpr char kTrack[] = "A-动物 1-1";

class Experiment : public ApplicationTest {
public:
    Experiment() { StartAsNewUser(); }

    // Assigning the global does not mark anything as changed, so the flag is set here too. It is
    // added with |= to keep flags that are already set.
    static void MakeCurrentPlatform(const std::string& name) {
        g_pPlatform = MakePlatform(name, 2);
        g_nExperimentDirty |= EXPERIMENT_DIRTY_PLATFORM;
    }

    /// A new experiment with a platform and a finished test, neither of them stored.
    void NewTestedExperiment() {
        // The order matters: the track's name refers to an animal of group A, so the group is
        // entered before the track is added and run.
        NewExperiment("x");
        EnterGroup(1, "A", 2);
        MakeCurrentPlatform("P");
        RunTest(AddTrack(kTrack), 0, 3);
        g_nExperimentDirty |= EXPERIMENT_DIRTY_TRACKS;
    }

    // A record alone is not enough; its track set must load as well, which shows that the recorded
    // data was stored and not just its entry.
    static bool HasTestedTrack() {
        CTrackRecord* record = g_pTrackManager->FindRecord(kTrack);
        return record && g_pTrackManager->LoadTrackSet(*record);
    }

    static fs::path TempPointer() { return CExperimentFile::GetTempPath(); }
    // Valid only for an experiment named "x" that is saved under the proposed name; the digits
    // come from the test clock.
    static fs::path DefaultPointer() { return g_strUserDir / "x_20140710090503.korvintal"; }

    ScriptedCamera camera{[] { return cv::Mat(480, 640, CV_8UC3, cv::Scalar()); }};
};

TEST_F(Experiment, EverythingIsBackAfterSaveRestartAndOpen) {
    EXPECT_FALSE(Page(kDesignPage).isEnabled());
    PressKey(Frame(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(Command("newCommand").isChecked());
    EXPECT_FALSE(Command("newCommand").isEnabled() || Command("openCommand").isEnabled());
    Type(Find(Frame(), "experimentNameEdit"), "抑郁/模型");
    Type(Find(Frame(), "descriptionEdit"), "第一行\nsecond");
    EnterGroup(1, "A", 8);
    EnterGroup(2, "给药组", 6);
    NewPlatform("平台");
    const fs::path pointer = SaveNewExperiment();
    // The slash cannot be part of a file name and becomes "_" in the proposal, while the
    // experiment itself keeps its name unchanged, as the check after opening shows.
    EXPECT_EQ(choosers.LastFileRequest().proposedName, "抑郁_模型_20140710090503.korvintal");
    Restart();
    EXPECT_THAT(notices.TakeTexts(), ElementsAre("是否保存当前实验?", kLeave));

    OpenExperiment(pointer);
    EXPECT_TRUE(Command("openCommand").isChecked());
    EXPECT_FALSE(Command("newCommand").isEnabled() || Command("openCommand").isEnabled());
    EXPECT_EQ(Find<QLineEdit>(Frame(), "experimentNameEdit").text(), "抑郁/模型");
    EXPECT_EQ(Find<QPlainTextEdit>(Frame(), "descriptionEdit").toPlainText(), "第一行\nsecond");
    EXPECT_EQ(GroupGrid().GetItemText(2, 1) + GroupGrid().GetItemText(2, 2), "给药组6");
    ASSERT_NE(g_pPlatform, nullptr);
    EXPECT_EQ(g_pPlatform->GetName(), "平台");
    // Nothing has changed since opening, so this save must pass without any notice.
    RunCommand("saveCommand");
    EXPECT_THAT(notices.Take(), IsEmpty());
}

TEST_F(Experiment, AFailedNewOrOpenChangesNothing) {
    OpenExperiment(g_strUserDir / "missing.korvintal");
    EXPECT_THAT(notices.TakeTexts(), ElementsAre("打开实验失败,实验数据可能已经丢失"));
    // The write fails halfway through creating the experiment. Afterwards both commands must be
    // usable again, with no file object and no temporary pointer left behind.
    installation.FailWrites("ExperimentResult");
    RunCommand("newCommand");
    EXPECT_THAT(notices.TakeTexts(), ElementsAre("创建实验异常"));
    for (const char* name : {"newCommand", "openCommand"}) {
        EXPECT_TRUE(Command(name).isEnabled() && !Command(name).isChecked()) << name;
    }
    EXPECT_FALSE(Page(kDesignPage).isEnabled() || g_pExperimentFile || fs::exists(TempPointer()));
    RunCommand("saveCommand");
    EXPECT_TRUE(Exit());
}

TEST_F(Experiment, ADesignAloneIsNotSavedButCanBeLeftAndRecovered) {
    NewExperiment("x");
    ClickCell(GroupGrid(), 1, 1);
    // The text is still in the open cell editor when Ctrl+S arrives, so the shortcut has to commit
    // the editor first or the group would be lost.
    Type(GroupGrid(), "still being typed");
    PressKey(GroupGrid(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_NE(g_pAnimalGroups->FindGroup("still being typed"), nullptr);
    Restart();
    // The first notice comes from the refused save, the second from closing, and the third from
    // the next start, which points to the experiment left behind.
    EXPECT_THAT(notices.TakeTexts(), ElementsAre(kNeedsPlatform, kLeave, HasSubstr("上次试验")));

    OpenExperiment(TempPointer());
    EXPECT_EQ(GroupGrid().GetItemText(1, 1), "still being typed");
    // Once recovered, the experiment can be saved although it still has no platform, and the
    // temporary pointer gives way to the regular one.
    RunCommand("saveCommand");
    EXPECT_TRUE(fs::exists(DefaultPointer()));
    EXPECT_FALSE(fs::exists(TempPointer()));
}

TEST_F(Experiment, AnUnsavedExperimentStaysReachableAfterTheNextNew) {
    NewExperiment("x");
    Restart();
    // The second experiment needs the temporary pointer that still leads to "x", so the older one
    // has to live on as temp_1.
    NewExperiment("y");
    Restart();
    OpenExperiment(g_strUserDir / "temp_1.korvintal");
    EXPECT_EQ(g_pExperiment->GetName(), "x");
}

TEST_F(Experiment, CloseWaitsForTheUserButNotForADeclinedSave) {
    NewExperiment("");
    // Three attempts to close give five notices: the first is declined at the leave question, the
    // second stops at the missing name, and the third at the missing platform.
    notices.Answer({false});
    EXPECT_FALSE(Exit());
    g_nExperimentDirty = EXPERIMENT_DIRTY_PLATFORM;
    EXPECT_FALSE(Exit());
    Type(Find(Frame(), "experimentNameEdit"), "x");
    EXPECT_FALSE(Exit());
    EXPECT_THAT(notices.TakeTexts(),
                ElementsAre(kLeave, kLeave, "请填写实验名称!", kLeave, kNeedsPlatform));

    MakeCurrentPlatform("P");
    // With name and platform present, closing gets as far as the file dialog. Cancelling it counts
    // as declining to save: the window closes, the pointer stays and platform P is not stored.
    choosers.AnswerFile(std::nullopt);
    Restart();
    EXPECT_TRUE(fs::exists(TempPointer()));
    EXPECT_FALSE(g_pPlatformManager->HasPlatform("P"));
}

TEST_F(Experiment, AFailedWriteKeepsTheWindowOpenAndIsMadeUpFor) {
    NewTestedExperiment();
    const fs::path pointer = g_strUserDir / "saved.korvintal";
    choosers.AnswerFile(std::nullopt);
    ASSERT_FALSE(Exit()) << "a cancelled dialog must not drop the test that waits to be stored";
    // Each round breaks one table and repairs it before the next. The flags must survive every
    // failed attempt, or the final save would skip the platform or the track.
    for (const char* table : {"PlatformSetting", "TrackRecord"}) {
        installation.FailWrites(table);
        choosers.AnswerFile(pointer);
        ASSERT_FALSE(Exit()) << table;
        installation.AllowWrites(table);
    }
    // Here the database accepts the writes but the pointer file cannot be created, and the
    // temporary pointer has to remain.
    choosers.AnswerFile(g_strUserDir / "no such folder/saved.korvintal");
    ASSERT_FALSE(Exit());
    EXPECT_TRUE(fs::exists(TempPointer()));

    choosers.AnswerFile(pointer);
    Restart();
    OpenExperiment(pointer);
    EXPECT_TRUE(HasTestedTrack());

    // The same for an experiment that already has its pointer: the group whose write failed on
    // entry must be written when closing succeeds.
    installation.FailWrites("ExperimentResult");
    EnterGroup(2, "B", 1);
    ASSERT_FALSE(Exit());
    installation.AllowWrites("ExperimentResult");
    Restart();
    OpenExperiment(pointer);
    EXPECT_NE(g_pAnimalGroups->FindAnimal("B-动物 1"), nullptr);
}

TEST_F(Experiment, LaterSavesStoreAReplacedOrChangedPlatform) {
    NewExperiment("x");
    MakeCurrentPlatform("P");
    SaveNewExperiment();
    MakeCurrentPlatform("Q");
    Restart();
    OpenExperiment(DefaultPointer());
    ASSERT_EQ(g_pPlatform->GetName(), "Q");

    // The declined save runs first. In the other order 7 would already be stored, and the check
    // for false could not tell the difference.
    for (const bool save : {false, true}) {
        g_pPlatform->TotalAreaThresh = 7;
        g_nPlatformDirty |= PLATFORM_DIRTY_STATES;
        notices.Take();
        // The first answer is for leaving, the second for saving the changes.
        notices.Answer({true, save});
        Restart();
        EXPECT_THAT(notices.TakeTexts(), ElementsAre(kLeave, kSaveChanges));
        OpenExperiment(DefaultPointer());
        EXPECT_EQ(g_pPlatform->TotalAreaThresh == 7, save);
    }
}

TEST_F(Experiment, AVeryLongNameStillGivesAPointerFileInTheUsersFolder) {
    // The name begins with a step to the parent folder and takes 603 bytes in UTF-8 (3 + 200 × 3),
    // beyond the 255 that common file systems allow for a file name.
    std::string name = "../";
    for (int i = 0; i < 200; ++i) name += "长";
    NewExperiment(name);
    MakeCurrentPlatform("P");
    SaveNewExperiment();
    g_nExperimentDirty = EXPERIMENT_DIRTY_TRACKS;
    Restart();
    OpenExperiment(g_strUserDir / choosers.LastFileRequest().proposedName);
    ASSERT_NE(g_pExperiment, nullptr);
    EXPECT_EQ(g_pExperiment->GetName(), name);
}

TEST_F(Experiment, AChannelThatCannotBeReadStopsNoSave) {
    NewExperiment("x");
    MakeCurrentPlatform("P");
    GiveEachChannelAPage(*g_pPlatform);
    const fs::path pointer = SaveNewExperiment();
    // The queries need the channel IDs, so they are built while the platform is loaded. The page
    // is damaged only after the application has closed.
    const std::string lost = SelectChannelRow(g_pPlatform->GetChannel(0)->ChannelID);
    const std::string kept = SelectChannelRow(g_pPlatform->GetChannel(1)->ChannelID);
    ASSERT_TRUE(Exit());
    notices.Take();
    const DamagedPage damage(installation.DatabasePath(), lost, {kept, SelectChannelIds("P")});

    StartAndLogIn();
    OpenExperiment(pointer);
    // One of two channels is left. The survivor now has index 0 but is still called "通道2", and the
    // change is registered under that name.
    ASSERT_EQ(g_pPlatform->GetChannelCount(), 1);
    g_pPlatform->GetChannel(0)->HighThreshold = 201;
    g_pChangeRegister->AddFlags("通道2", CHANNEL_DIRTY_THRESHOLDS);
    notices.Answer({true});
    RunCommand("saveCommand");
    EXPECT_THAT(notices.TakeTexts(), ElementsAre("读取通道信息异常", kSaveChanges));
    EXPECT_TRUE(fs::exists(DefaultPointer()));
    EXPECT_FALSE(HasPlatformChanges());
}

}  // namespace
