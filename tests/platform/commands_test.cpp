/*
 * Drives the platform page's commands (new, load, save, save as, delete) and its tree menus
 * through simulated clicks, then checks the notices, the database and the messages sent to other
 * pages. Answers to dialogs, questions and menus are queued before the click that needs them. A
 * question without a queued answer counts as accepted, so refusals have to be queued with
 * notices.Answer.
 */
#include "imports/gavrolex/detectors.h"
#include "platform_fixture.h"
#include "support/store/sample_data.h"

namespace {

/// With the stored platform "Abc", which has 通道1.
class CommandsTest : public PlatformTest {
public:
    // Saving leaves no pending changes, and taking the notices lets each test see only its own.
    CommandsTest() {
        NewPlatform("Abc");
        ToggleChannel(1);
        Save();
        notices.Take();
    }

    void ChangeEndDelay() {
        Select("测试参数");
        Retype(Control("endDelayEdit"), "360");
    }
};

TEST_F(CommandsTest, ChangesStayPendingAfterAFailedSaveOrACancelledCommand) {
    ChangeEndDelay();
    store.FailWrites("PlatformSetting");
    // The offer to save is accepted, but the write fails. The command must end there, before it
    // asks for a new name.
    Click(Control("newPlatformButton"));
    EXPECT_EQ(notices.TakeTexts().at(0), "是否保存对平台Abc的修改?");
    store.AllowWrites("PlatformSetting");

    notices.Answer({false});
    // The empty name is refused first, then aBC, because names are compared without regard to case
    // and Abc is already stored.
    dialogs.Expect([](QDialog& dialog) {
        Click(Find(dialog, "okButton"));
        Retype(Find(dialog, "nameEdit"), "aBC");
        Click(Find(dialog, "okButton"));
        Click(Find(dialog, "cancelButton"));
    });
    Click(Control("newPlatformButton"));
    // The declined question and the cancelled dialog kept the change pending, so the first save
    // asks and stores. The second finds nothing to do and adds no notice.
    Save();
    Save();
    EXPECT_EQ(notices.TakeTexts(), (Texts{"是否保存对平台Abc的修改?", "平台名称不能为空",
                                          "平台名不能重复:平台aBC已经存在!",
                                          "是否保存对平台:Abc的修改?", "平台更新成功"}));
    EXPECT_EQ(g_pPlatformManager->LoadPlatform("Abc")->EndDelay, 360);
}

TEST_F(CommandsTest, SaveAsTakesABegunExperimentAlongOrChangesNothing) {
    CTrackRecord& record = AddTrack("A-动物 1-1");
    g_bExperimentBegun = true;
    SendMessage(g_pPlatformTab, WM_EXPERIMENT_BEGUN{});
    const int oldId = Channel(1).ChannelID;
    // Failing on a single table checks that a save which breaks off leaves the open platform with
    // its old name and channel ids.
    store.FailWrites("Ruler");
    ExpectName("乙");
    RunMenu("Abc", "平台另存为");
    EXPECT_EQ(g_pPlatform->GetName(), "Abc");
    EXPECT_EQ(Channel(1).ChannelID, oldId);

    store.AllowWrites("Ruler");
    ExpectName("乙");
    RunMenu("Abc", "平台另存为");
    EXPECT_EQ(TextOf("platformNameLabel"), "乙");
    EXPECT_EQ(g_pExperiment->GetPlatformName(), "乙");
    RunTest(record, 0, 2);
    ASSERT_TRUE(g_pTrackManager->SaveRecord(record));
    // The record was added before the copy was made, yet it must be stored under the copy's
    // channel, not the one with the old id.
    EXPECT_NE(store.Query("SELECT ChannelID FROM TrackRecord"), std::to_string(oldId));
    ToggleChannel(2);
    EXPECT_FALSE(Control("channelSwitch").isEnabled());
}

TEST_F(CommandsTest, ABegunOrOpenedExperimentKeepsItsPlatform) {
    // The notices come back in the order of the buttons, so index 2 belongs to the delete button
    // when all three are refused.
    const auto tryAll = [this] {
        for (auto* name : {"newPlatformButton", "loadPlatformButton", "deletePlatformButton"}) {
            Click(Control(name));
        }
        return notices.TakeTexts();
    };
    g_bExperimentBegun = true;
    EXPECT_EQ(tryAll(), (Texts{"实验过程中, 不能创建新平台", "实验过程中, 不能加载平台",
                               "实验过程中, 不能删除平台"}));

    // Restart begins another experiment, so the id is needed to open this one again.
    const int id = g_pExperiment->GetId();
    Restart();
    g_nExperimentMode = ExperimentMode::Opened;
    // No platform is loaded yet. The messages, the save and the delete button must all pass
    // silently, which is why only two notices follow.
    SendMessage(g_pPlatformTab, WM_EXPERIMENT_OPENED{});
    SendMessage(g_pPlatformTab, WM_EXPERIMENT_BEGUN{});
    Save();
    EXPECT_EQ(tryAll(), (Texts{"打开实验时, 不能创建平台", "打开实验时, 不能加载平台"}));

    ASSERT_TRUE(store.OpenExperiment(id));
    SendMessage(g_pPlatformTab, WM_EXPERIMENT_OPENED{});
    EXPECT_EQ(Item("通道1").childCount(), 6);
    EXPECT_EQ(frame->TakeMessages(kDataPage), Texts{"WM_PLATFORM_CHANGED"});
    // Now that the opened experiment has brought its platform, deleting is refused with a notice
    // of its own.
    EXPECT_EQ(tryAll().at(2), "正在打开保存的实验, 此时不能删除平台");
}

TEST_F(CommandsTest, DeleteRemovesOnlyAStoredPlatformAndAsksAgainAboutRecords) {
    NewPlatform("乙");
    // The question is accepted, but 乙 was never saved, so no success is reported.
    Click(Control("deletePlatformButton"));
    EXPECT_EQ(notices.TakeTexts(), Texts{"是否从数据库中删除平台:乙?"});
    // Declines to save 乙 before Abc is loaded.
    notices.Answer({false});
    Load(0);
    CTrackRecord& record = AddTrack("A-动物 1-1");
    RunTest(record, 0, 2);
    ASSERT_TRUE(g_pTrackManager->SaveRecord(record));
    // Confirms the deletion but declines the second question, about the stored records, so the
    // platform must stay.
    notices.Answer({true, false});
    Click(Control("deletePlatformButton"));
    ASSERT_TRUE(g_pPlatformManager->HasPlatform("Abc"));

    Click(Control("deletePlatformButton"));
    EXPECT_EQ(notices.TakeTexts().back(), "删除平台成功");
    EXPECT_FALSE(g_pPlatformManager->HasPlatform("Abc") || g_pPlatform || g_pTestDetector);
    EXPECT_EQ(Tree().topLevelItemCount(), 0);
    // Counts from zero to show that the preview no longer asks the camera for frames once its
    // platform is gone.
    grabs = 0;
    Advance(200);
    EXPECT_EQ(grabs, 0);
}

TEST_F(CommandsTest, AFailedLoadLeavesTheHelpPage) {
    // The platform is still listed but has lost its settings, so the load starts and then fails.
    // The platform that was open before is closed as well.
    store.Execute("DELETE FROM PlatformSetting");
    Load(0);
    EXPECT_FALSE(g_pPlatform || g_pPreviewDetector);
    EXPECT_TRUE(Control("helpPage").isVisible());
    EXPECT_EQ(Tree().topLevelItemCount(), 0);
}

TEST_F(CommandsTest, TimeSegmentsAreCheckedAddedAndDeleted) {
    dialogs.Expect([](QDialog& dialog) {
        Retype(Find(dialog, "startEdit"), "120");
        // A name of 52 characters is refused with a notice and the dialog stays open; 51 is the
        // longest accepted.
        for (const int length : {52, 51}) {
            Retype(Find(dialog, "nameEdit"), std::string(length, 'x'));
            Click(Find(dialog, "okButton"));
        }
    });
    RunMenu("数据分析", "添加时间分段");
    EXPECT_EQ(notices.Take().size(), 1u);
    EXPECT_EQ(TextOf("endLabel"), "180");
    const std::string name(51, 'x');
    // The same name again is refused as a duplicate.
    ExpectName(name);
    RunMenu("数据分析", "添加时间分段");
    g_bTestRunning = true;
    RunMenu(name, "删除时间分段");
    EXPECT_EQ(notices.TakeTexts(), (Texts{"不能为两个时间分段项取相同的名字",
                                          "正在采集分析实验数据,此时不能删除时间分段"}));
    EXPECT_EQ(g_pPlatform->GetTimeSegments().size(), 1u);

    g_bTestRunning = false;
    RunMenu(name, "删除时间分段");
    EXPECT_EQ(choosers.TakeMenu(), (Texts{"[添加时间分段]", "删除时间分段"}));
    EXPECT_TRUE(g_pPlatform->GetTimeSegments().empty());
    // One message for the segment added and one for the segment deleted; the refused attempts send
    // none.
    EXPECT_EQ(frame->TakeMessages(kDataPage), Texts(2, "WM_TIME_SEGMENTS_CHANGED"));
}

TEST_F(CommandsTest, TheDesignPageFollowsTheAnimalFields) {
    ExpectName("体重");
    RunMenu("动物属性", "添加动物属性项");
    dialogs.Expect([](QDialog& dialog) {
        Retype(Find(dialog, "nameEdit"), "性别");
        // The unit is typed before the field is switched to text, and must not survive the switch.
        Retype(Find(dialog, "unitEdit"), "g");
        Click(Find(dialog, "textRadio"), QPoint(8, 8));
        Click(Find(dialog, "okButton"));
    });
    RunMenu("动物属性", "添加动物属性项");
    RunMenu("体重", "删除动物属性项");
    NewPlatform("乙");
    EXPECT_EQ(frame->TakeMessages(kDesignPage), Texts(4, "WM_ANIMAL_FIELDS_CHANGED"));
    EXPECT_EQ(g_pPlatformManager->LoadPlatform("Abc")->GetAnimalFields(),
              (std::vector<CAnimalField>{{"性别", CAnimalField::kText, "", ""}}));
}

}  // namespace
