/*
 * Saves experiments with their animal groups and reads them back, including texts made to upset
 * the ini-like format in which groups and track lists are kept. Group data passes from
 * g_pAnimalGroups through SaveAnimalInfo() into one column, and ReadAnimalInfo() can be tested on
 * such a text without a database. Other tests remove columns to make opening fail at successive
 * steps, and follow the small pointer file that leads to an experiment.
 */
#include <numeric>

#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "store/experiment_texts.h"
#include "store_test.h"
#include "support/file_size_limit.h"

namespace {

using Experiments = StoreTest;

TEST_F(Experiments, RecordAndGroupsComeBack) {
    // The last value would start a section of its own if its line breaks were written as they are.
    const FieldValues awkward{" 两端 ", "", "𠀀\"", "x\r\n[Group1]\r\nAnimalNumber=9"};
    g_pExperiment->SetName("实验'1");
    g_pExperiment->SetDiscription("一\n二");
    g_pAnimalGroups->SetGroup(2, "对照", 3, awkward);
    // The groups are set at 2 and 5 but come back as 0 and 1: they are numbered without gaps when
    // stored.
    g_pAnimalGroups->SetGroup(5, "B", 2, {});
    g_pAnimalGroups->FindAnimal("B-动物 2")->SetFieldValues({std::string(300, 'v')});
    ASSERT_TRUE(g_pExperiment->SaveName() && g_pExperiment->SaveDiscription() &&
                g_pExperiment->SaveAnimalInfo());

    ASSERT_TRUE(store.Reopen());
    EXPECT_EQ(g_pExperiment->GetName(), "实验'1");
    EXPECT_EQ(g_pExperiment->GetTime(), "20140710090503");
    EXPECT_EQ(g_pExperiment->GetDiscription(), "一\n二");
    EXPECT_EQ(g_pPlatform->GetName(), "P");
    // Each line break character becomes one space, so "\r\n" turns into two. Spaces at the ends,
    // empty values and quotes are kept.
    const FieldValues onOneLine{" 两端 ", "", "𠀀\"", "x  [Group1]  AnimalNumber=9"};
    EXPECT_THAT(g_pAnimalGroups->GetGroups(),
                ElementsAre(AnimalGroup{0, "对照", 3, onOneLine}, AnimalGroup{1, "B", 2, {}}));
    const AnimalEntry* edited = g_pAnimalGroups->FindAnimal("B-动物 2");
    // Only an animal with values of its own counts as edited, not the others of its group.
    EXPECT_THAT(g_pAnimalGroups->CollectEditedAnimals(), ElementsAre(edited));
    EXPECT_THAT(edited->GetFieldValues(), ElementsAre(std::string(300, 'v')));

    // A failed opening must leave the present experiment in place.
    EXPECT_EQ(g_pExperimentTable->OpenExperiment(0), nullptr);
    EXPECT_NE(g_pPlatform, nullptr);
}

TEST_F(Experiments, TheGroupsTextHasItsFixedBytesAndTheLastGroupCanBeRemoved) {
    g_pAnimalGroups->SetGroup(0, "组", 3, {"1", "x"});
    g_pAnimalGroups->SetGroup(1, "B", 2, {});
    // Even an empty list counts as an edit, and is stored with a field count of 0, whereas a group
    // without fields has no such line.
    g_pAnimalGroups->FindAnimal("B-动物 1")->SetFieldValues({});
    ASSERT_TRUE(g_pExperiment->SaveAnimalInfo());
    EXPECT_EQ(store.Query("SELECT AnimalInfo FROM ExperimentResult"),
              ToCodePage936("[AnimalGroup]\r\nGroupNum=2\r\n"
                            "[Group0]\r\nGroupName=组\r\nAnimalNumber=3\r\n"
                            "GroupFieldNum=2\r\nGroupField0=1\r\nGroupField1=x\r\n"
                            "[Group1]\r\nGroupName=B\r\nAnimalNumber=2\r\n"
                            "[EditAnimal]\r\nEditAnimalNumber=1\r\n"
                            "[Animal0]\r\nAnimalName=B-动物 1\r\nAnimalFieldNum=0\r\n"));

    // An empty name with no animals removes a group. Removing the last one must also replace the
    // stored text.
    for (const int id : {0, 1}) g_pAnimalGroups->SetGroup(id, "", 0, {});
    ASSERT_TRUE(g_pExperiment->SaveAnimalInfo() && store.Reopen());
    EXPECT_THAT(g_pAnimalGroups->GetGroups(), IsEmpty());
}

TEST_F(Experiments, OneThatCannotBeReadWholeIsNotOpened) {
    StoreTrack("A-动物 1-1");
    const int id = g_pExperiment->GetId();
    // The full table is kept under another name, and each case copies some of its columns back.
    store.Execute("ALTER TABLE ExperimentResult RENAME TO Whole");
    const std::pair<std::string, const char*> cases[] = {
        {"Name", "查找实验异常"},
        {"id, Name", "打开实验异常"},
        {"id, Name, Time, Discription, PlatformName, AnimalInfo",
         "读取动物信息或轨迹数据信息异常"}};
    // Each case has more columns than the one before, so opening gets one step further until it
    // fails, and each step has its message.
    for (const auto& [columns, message] : cases) {
        store.Execute(
            "DROP TABLE IF EXISTS ExperimentResult;"
            "CREATE TABLE ExperimentResult AS SELECT " +
            columns + " FROM Whole");
        store.Restart();
        EXPECT_EQ(g_pExperimentTable->OpenExperiment(id), nullptr);
        EXPECT_THAT(notices.TakeTexts(), ElementsAre(message));
        // After a failure no half-opened experiment may remain.
        EXPECT_FALSE(g_pPlatform || g_pAnimalGroups);
    }
}

TEST(ExperimentTexts, FalseCountsCostNothingAndLongListsAreWhole) {
    std::string text = "[AnimalGroup]\nGroupNum=2147483647\n";
    for (int i = 0; i < 25; ++i) {
        // The first count overflows an int and is cut to kMaxAnimals; the negative ones become 0.
        text +=
            Format("[Group%d]\nGroupName=G%d\nAnimalNumber=%s\n", i, i, i ? "-5" : "99999999999");
        // Two billion fields are announced and one is there; the rubbish line is skipped.
        text += "GroupFieldNum=2000000000\nGroupField0=a\n\xFF\x81 rubbish\n";
    }
    // Names an animal that no group has and breaks off inside a section heading.
    text += "[EditAnimal]\nEditAnimalNumber=2000000000\n[Animal0]\nAnimalName=nobody\n[Anim";
    const auto groups = ReadAnimalInfo(text);
    // Of the 25 groups in the text the first 20 are taken.
    ASSERT_EQ(groups->GetGroups().size(), 20u);
    EXPECT_EQ(groups->GetGroups()[0], (AnimalGroup{0, "G0", AnimalGroup::kMaxAnimals, {"a"}}));
    EXPECT_EQ(groups->GetGroups()[19], (AnimalGroup{19, "G19", 0, {"a"}}));

    // The misspelt key is passed over and the one after it is still read.
    EXPECT_THAT(ReadTrackRecordResult("[TrackRecord]\nNumber=2000000000\nKey0=4\nKe#1=5\nKey2=6"),
                ElementsAre(4, 6));
    std::vector<int> ids(1500);
    std::iota(ids.begin(), ids.end(), 1);
    EXPECT_EQ(ReadTrackRecordResult(WriteTrackRecordResult(ids)), ids);
}

TEST_F(Experiments, TheTemporaryPointerGoesOnlyOnceAnotherIsWritten) {
    const auto temp = CExperimentFile::GetTempPath();
    const auto chosen = store.folder / "实验.korvintal";
    const std::string pointer = "[Experiment]\r\nKey=1\r\n";
    g_pExperimentFile->SetPath(chosen);
    {
        // Four bytes are too few for the pointer, so both writes fail, and each names its own
        // path.
        const FileSizeLimit full(4);
        EXPECT_FALSE(g_pExperimentFile->Save());
        EXPECT_FALSE(g_pExperimentFile->WriteTemp());
    }
    EXPECT_THAT(notices.TakeTexts(), ElementsAre(HasSubstr(chosen), HasSubstr(temp)));
    EXPECT_FALSE(g_pExperimentFile->IsSaved());
    EXPECT_TRUE(CExperimentFile(temp).Save());
    EXPECT_EQ(ReadWholeFile(temp), pointer);

    // Saving under the chosen path also removes the temporary pointer, which is why the failed
    // save above had to leave things unsaved.
    EXPECT_TRUE(g_pExperimentFile->Save());
    EXPECT_TRUE(g_pExperimentFile->IsSaved());
    EXPECT_EQ(ReadWholeFile(chosen), pointer);
    EXPECT_FALSE(exists(temp));
    // Open() gives the experiment's id, or 0 if there is no file to read.
    EXPECT_EQ(CExperimentFile(chosen).Open(), 1);
    EXPECT_EQ(CExperimentFile(store.folder / "missing.korvintal").Open(), 0);
}

}  // namespace
