// The tree of track events, its commands and the animal attributes.

#include <QLineEdit>
#include <QTableWidget>

#include "page_test.h"
#include "support/store/sample_data.h"

namespace {

class Tracks : public AcquisitionTest {
protected:
    // The platform is put in place directly and no source is opened, so a test that needs playing
    // calls UseCamera itself.
    Tracks() { g_pPlatform = MakePlatform("P", 2); }

    // Gives the animal a finished event without playing anything: the samples of seconds 0 to 10
    // are made up, saved, and only then is the tree told to show the event as tested.
    void AddTestedTrack(const std::string& animal, const std::string& name = {}) {
        CTrackRecord& record = Record(user->AddTrack(animal, name));
        RunTest(record, 0, 10);
        ASSERT_TRUE(g_pTrackManager->SaveRecord(record));
        user->Tree().UpdateLook(record);
    }

    void CancelAddTrack() {
        // The answer to the dialog is prepared before the command is chosen, because the command
        // does not return until the dialog has closed.
        dialogs.Expect([](QDialog& dialog) { Click(Find(dialog, "cancelButton")); });
        user->ChooseOnItem("A-动物 1", "添加新轨迹");
    }

    // One red pixel is enough: the count turns into true when it is not 0.
    bool ChartHasBands() { return CountPixels(Find(*frame, "stateChart").grab().toImage(), kRed); }

    QImage PictureOfItem(QTreeWidgetItem& item) {
        // Pending layout and painting have to be done first, or the item's rectangle could be out
        // of date.
        Settle();
        return user->Tree().viewport()->grab(user->Tree().visualItemRect(&item)).toImage();
    }
};

TEST_F(Tracks, TheFirstEventStoresThePlatformAndLocksTheDesign) {
    auto platform = std::move(g_pPlatform);
    user->ChooseOnItem("A-动物 1", "添加新轨迹");
    EXPECT_THAT(notices.TakeTexts(), ElementsAre("请先设置识别参数"));
    g_pPlatform = std::move(platform);

    g_nPlatformDirty = PLATFORM_DIRTY_STATES;
    // Cancelling the name dialog comes too late to undo anything: by then the platform is stored
    // and the experiment has begun. No event exists yet, so the design page hears nothing.
    CancelAddTrack();
    EXPECT_EQ(store.Query("SELECT count(*) FROM PlatformChannel"), "2");
    EXPECT_EQ(g_nPlatformDirty, 0);
    EXPECT_THAT(frame->TakeMessages(kPlatformPage), ElementsAre("WM_EXPERIMENT_BEGUN"));
    EXPECT_THAT(frame->TakeMessages(kDesignPage), IsEmpty());

    EXPECT_EQ(user->AddTrack("A-动物 1"), "A-动物 1-1");
    EXPECT_EQ(user->AddTrack("A-动物 1"), "A-动物 1-2");
    EXPECT_EQ(FindItem(user->Tree(), "A-动物 1").childCount(), 2);
    EXPECT_EQ(g_nExperimentDirty, EXPERIMENT_DIRTY_TRACKS);
    EXPECT_THAT(frame->TakeMessages(kPlatformPage), IsEmpty());
    EXPECT_EQ(frame->TakeMessages(kDesignPage).size(), 2u);

    Reopen();
    EXPECT_EQ(user->LabelText("platformNameLabel"), "P");
    // The reopened experiment already has events, so one more does not concern the design page.
    user->AddTrack("A-动物 2");
    EXPECT_THAT(frame->TakeMessages(kDesignPage), IsEmpty());
}

// A failed write does not stop the command, and the dialog still opens. The platform stays marked
// as changed and the experiment is marked too, so that a later save has both to go by.
TEST_F(Tracks, APlatformThatCannotBeStoredKeepsItsChangesForSave) {
    store.FailWrites("PlatformSetting");
    g_nPlatformDirty = PLATFORM_DIRTY_STATES;
    CancelAddTrack();
    EXPECT_THAT(notices.TakeTexts(), ElementsAre(HasSubstr("异常")));
    EXPECT_EQ(g_nPlatformDirty, PLATFORM_DIRTY_STATES);
    EXPECT_EQ(g_nExperimentDirty, EXPERIMENT_DIRTY_PLATFORM);
    EXPECT_TRUE(g_bExperimentBegun);
}

TEST_F(Tracks, AnEmptyOrRepeatedNameIsRefused) {
    user->AddTrack("A-动物 1");
    dialogs.Expect([](QDialog& dialog) {
        for (const char* name : {" ", "A-动物 1-1", "A-动物 1-01"}) {
            // Checked at the start of each round, this shows that the name before it was refused
            // and left the dialog open. The third name differs from an existing one only by a
            // zero, and that is enough for it to be accepted.
            EXPECT_TRUE(dialog.isVisible());
            Retype(Find(dialog, "trackNameEdit"), name);
            Click(Find(dialog, "okButton"));
        }
    });
    user->ChooseOnItem("A-动物 2", "添加新轨迹");
    // The repeated name belongs to an event of another animal, so names have to be unique across
    // the whole experiment.
    EXPECT_THAT(notices.TakeTexts(), ElementsAre("轨迹名称不能为空", HasSubstr("不能重复")));
    EXPECT_EQ(Record("A-动物 1-01").GetName(), "A-动物 2");
    EXPECT_EQ(FindItem(user->Tree(), "A-动物 2").childCount(), 1);
}

TEST_F(Tracks, TheTreeFollowsTheDesignAndListsEmptyGroupsOnlyAfterOpening) {
    g_pAnimalGroups->SetGroup(1, "空组", 0, {});
    g_pExperiment->SaveAnimalInfo();
    // The message changes only the name shown at the root. One without a name keeps the last, and
    // reopening brings back "实验".
    SendMessage(g_pAcquisitionTab, WM_DESIGN_CHANGED{"新名"});
    EXPECT_EQ(user->Tree().topLevelItem(0)->text(0), "新名");
    SendMessage(g_pAcquisitionTab, WM_DESIGN_CHANGED{});
    // The group without animals is left out of the running tree; after Reopen it is read from the
    // store and listed, which makes two.
    EXPECT_EQ(FindItem(user->Tree(), "新名").childCount(), 1);
    Reopen();
    EXPECT_EQ(FindItem(user->Tree(), "实验").childCount(), 2);
    EXPECT_TRUE(FindItem(user->Tree(), "实验").isSelected());
}

TEST_F(Tracks, TheSelectedTestedEventIsShownUntilItsDataAreDeleted) {
    const auto shown = [this] {
        return std::pair(!IsBlank(VideoPicture(*frame)), ChartHasBands());
    };
    AddTestedTrack("A-动物 1");
    // Reopening makes sure that the samples have to come from the store and are not left in memory
    // from the made-up test.
    Reopen();
    user->Select("A-动物 1");
    EXPECT_EQ(shown(), std::pair(false, false));
    PressKey(user->Tree(), Qt::Key_Down);
    EXPECT_EQ(shown(), std::pair(true, true));
    // Showing an event must not leave its samples loaded in the record.
    EXPECT_TRUE(Record("A-动物 1-1").IsEmpty());
    SendMessage(g_pAcquisitionTab, WM_DESIGN_CHANGED{});
    EXPECT_EQ(shown(), std::pair(false, false));

    user->Select("A-动物 1-1");
    store.FailWrites("TrackRecord");
    // The first answer declines the first deletion. The second confirms the next one, which then
    // fails in the store, and the third answers the notice of that failure.
    notices.Answer({false, true, true});
    user->DeleteTrack("A-动物 1-1");
    user->DeleteTrack("A-动物 1-1");
    EXPECT_THAT(notices.TakeTexts(),
                ElementsAre("是否删除轨迹:A-动物 1-1", testing::_, testing::_));
    EXPECT_EQ(user->Tree().GetItemLook("A-动物 1-1"), LookState::Tested);
    EXPECT_THAT(frame->TakeMessages(kDataPage), IsEmpty());

    store.AllowWrites("TrackRecord");
    user->DeleteTrack("A-动物 1-1");
    notices.Take();
    EXPECT_EQ(shown(), std::pair(false, false));
    // Deleting removes the data only: the event stays in the tree, untested, and can be used
    // again.
    EXPECT_EQ(user->Tree().GetItemLook("A-动物 1-1"), LookState::Normal);
    EXPECT_THAT(frame->TakeMessages(kDataPage), ElementsAre("WM_TRACKS_CHANGED"));
    EXPECT_EQ(store.CountRows("TrackRecord"), 0);
}

TEST_F(Tracks, ContextMenusDependOnTheItemAndOnPlay) {
    UseCamera(SmallScene(1));
    AddTestedTrack("A-动物 1");
    user->AddTrack("A-动物 1");
    // The root, a group and an event without a test offer no commands.
    for (const char* item : {"实验", "A", "A-动物 1-2"}) {
        EXPECT_THAT(user->MenuOfItem(item), IsEmpty()) << item;
    }
    EXPECT_THAT(user->MenuOfItem("A-动物 1"), ElementsAre("添加新轨迹", "[编辑动物属性]"));
    EXPECT_THAT(user->MenuOfItem("A-动物 1-1"), ElementsAre("删除轨迹", "回放轨迹/播放录像"));
    user->Play();
    EXPECT_THAT(user->MenuOfItem("A-动物 1-1"), ElementsAre("删除轨迹", "[回放轨迹/播放录像]"));
    user->Select("A-动物 1-1");
    EXPECT_FALSE(ChartHasBands());
}

TEST_F(Tracks, AnEventNamedLikeAnAnimalDoesNotLendItItsLook) {
    QTreeWidgetItem& animal = FindItem(user->Tree(), "A-动物 1");
    const QImage plain = PictureOfItem(animal);
    CTrackRecord& record = Record(user->AddTrack("A-动物 2", "A-动物 1"));
    // The event is reached as a child of its animal, because a search by name could find the
    // animal that shares it.
    QTreeWidgetItem& event = *FindItem(user->Tree(), "A-动物 2").child(0);
    const QImage untested = PictureOfItem(event);
    record.BeginTest("通道1");
    user->Tree().UpdateLook(record);
    EXPECT_NE(PictureOfItem(event), untested);
    // Only the area of the earlier picture is compared, as the item's rectangle may have another
    // size by now.
    EXPECT_EQ(PictureOfItem(animal).copy(plain.rect()), plain);
    EXPECT_EQ(TrackTree::RecordOf(&animal), nullptr);
}

TEST_F(Tracks, AttributeEditsAreStoredAtOnceHoweverTheDialogCloses) {
    constexpr int kFields = 12;
    for (int i = 0; i < kFields; ++i) {
        g_pPlatform->AddAnimalField({"项" + std::to_string(i), i % 2, "g", ""});
    }
    g_pAnimalGroups->RebuildAllAnimals(FieldValues(kFields, "1.5"));
    dialogs.Expect([](QDialog& dialog) {
        auto& list = Find<QTableWidget>(dialog, "attributeList");
        auto& editor = Find<QLineEdit>(dialog, "valueEdit");
        const auto open = [&](int row, int column) {
            // The last of the twelve rows may be outside the visible part, where a double click
            // would miss them.
            list.scrollToItem(list.item(row, column));
            DoubleClick(list, list.visualItemRect(list.item(row, column)).center());
        };
        EXPECT_EQ(list.item(0, 1)->text(), "项0(g)");
        open(0, 1);
        EXPECT_FALSE(editor.isVisible());
        open(10, 2);
        Type(editor, "x2y5");
        // Opening the editor on the next row is what stores the value of row 10. That field takes
        // numbers, so of "x2y5" only "25" is kept, while the text field in row 11 keeps its
        // letters.
        open(11, 2);
        EXPECT_EQ(g_pAnimalGroups->FindAnimal("A-动物 3")->GetFieldValue(10), "25");
        Type(editor, "雄x");
        // Escape closes the dialog with the editor still open, and the value typed last must be
        // stored all the same.
        PressKey(editor, Qt::Key_Escape);
    });
    user->ChooseOnItem("A-动物 3", "编辑动物属性");

    Reopen();
    FieldValues expected(kFields, "1.5");
    EXPECT_EQ(g_pAnimalGroups->FindAnimal("A-动物 2")->GetFieldValues(), expected);
    expected[10] = "25";
    expected[11] = "雄x";
    EXPECT_EQ(g_pAnimalGroups->FindAnimal("A-动物 3")->GetFieldValues(), expected);
}

}  // namespace
