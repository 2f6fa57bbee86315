// Values typed for one animal on the acquisition page, through later edits of its group on the
// design page and a restart.

#include <QTableWidget>

#include "page_test.h"
#include "support/app/application_test.h"
#include "support/camera/scripted_camera.h"
#include "support/store/sample_data.h"

namespace {

class AnimalValues : public ApplicationTest {
public:
    /// A saved experiment whose group "A" gives its 2 animals the values "20" and "雄".
    AnimalValues() {
        StartAsNewUser();
        NewExperiment("实验");
        // The platform and its fields are set directly in the global, so the dirty flag and the
        // message for the design page are given by hand.
        g_pPlatform = MakePlatform("P", 2);
        g_pPlatform->AddAnimalField({"体重", CAnimalField::kNumeric, "g", ""});
        g_pPlatform->AddAnimalField({"性别", CAnimalField::kText, "", ""});
        g_nExperimentDirty |= EXPERIMENT_DIRTY_PLATFORM;
        SendMessage(g_pDesignTab, WM_ANIMAL_FIELDS_CHANGED{});
        EnterGroup(1, "A", 2);
        // Columns 3 and 4 hold the two fields in the order in which they were added. Column 2
        // holds the number of animals, which the test raises later.
        TypeCell(GroupGrid(), 1, 3, "20");
        TypeCell(GroupGrid(), 1, 4, "雄");
        pointerFile = SaveNewExperiment();
        // Taken here, or the question would turn up among the texts that the test compares at its
        // end.
        EXPECT_THAT(notices.TakeTexts(), ElementsAre("是否保存当前实验?"));
        ClickTab(kAcquisitionPage);
    }

    AcquisitionDriver User() { return AcquisitionDriver(*this, Frame()); }

    /// Types over the animal's first value in its attribute dialog.
    void EditWeight(const std::string& animal, const std::string& weight) {
        // The script refers to the parameter `weight`, so the dialog has to open and close before
        // this method returns, which ChooseOnItem below sees to.
        dialogs.Expect([&](QDialog& dialog) {
            auto& list = Find<QTableWidget>(dialog, "attributeList");
            DoubleClick(list, list.visualItemRect(list.item(0, 2)).center());
            Type(Find(dialog, "valueEdit"), weight);
            Click(Find(dialog, "okButton"));
        });
        User().ChooseOnItem(animal, "编辑动物属性");
    }

    /// What the attribute dialog shows for each animal of "A", as "20,雄 25,雄".
    std::string ShownValues() {
        std::string shown;
        for (int number = 1; number <= AnimalCountOfA(); ++number) {
            dialogs.Expect([&](QDialog& dialog) {
                auto& list = Find<QTableWidget>(dialog, "attributeList");
                if (!shown.empty()) shown += ' ';
                for (int row = 0; row < list.rowCount(); ++row) {
                    shown += (row ? "," : "") + ToStdString(list.item(row, 2)->text());
                }
                // Left by Cancel, since this dialog is opened just to read it.
                Click(Find(dialog, "cancelButton"));
            });
            User().ChooseOnItem(AnimalNameOf("A", number), "编辑动物属性");
        }
        return shown;
    }

    // Counted in the tree of the acquisition page, so that an animal added on the design page is
    // read as well.
    int AnimalCountOfA() { return FindItem(User().Tree(), "A").childCount(); }

    // As a member it exists before the constructor's body starts the application. Its picture is
    // plain black.
    ScriptedCamera camera{[] { return cv::Mat(480, 640, CV_8UC3, cv::Scalar()); }};
    std::filesystem::path pointerFile;
};

TEST_F(AnimalValues, ValuesOfOneAnimalOutliveEditsOfItsGroupAndARestart) {
    EditWeight("A-动物 2", "25");
    RunTest(AcquisitionTest::Record(User().AddTrack("A-动物 2")), 0, 3);
    g_nExperimentDirty |= EXPERIMENT_DIRTY_TRACKS;
    ASSERT_EQ(ShownValues(), "20,雄 25,雄");

    ClickTab(kDesignPage);
    TypeCell(GroupGrid(), 1, 2, "3");
    TypeCell(GroupGrid(), 1, 3, "22");
    TypeCell(GroupGrid(), 1, 4, "雌");
    ClickTab(kAcquisitionPage);
    // Animal 1 and the new animal 3 follow the group. Animal 2 keeps both of its values, also the
    // "雄" that it once got from the group and that nobody typed for it.
    EXPECT_EQ(ShownValues(), "22,雌 25,雄 22,雌");

    RunCommand("saveCommand");
    Restart();
    OpenExperiment(pointerFile);
    ClickTab(kAcquisitionPage);
    // The same text is expected again, now from what was saved and loaded.
    EXPECT_EQ(ShownValues(), "22,雌 25,雄 22,雌");
    EXPECT_TRUE(g_pTrackManager->LoadTrackSet(AcquisitionTest::Record("A-动物 2-1")));
    EXPECT_THAT(notices.TakeTexts(),
                ElementsAre("是否保存对当前实验的修改?", HasSubstr("是否退出")));
}

}  // namespace
