/*
 * Tests the experiment's model through its public calls: channels and time segments of a platform,
 * change flags by channel, and animals made from groups. The group tests run SetGroup several
 * times on one model, because what a call does to the animals depends on those already there and
 * on which of them carry values of their own.
 */
#include <gmock/gmock.h>

#include "model/animal_groups.h"
#include "model/change_register.h"
#include "model/platform.h"

TEST(Platform, LooksChannelsUpByNameIdAndPosition) {
    CPlatform platform;
    // Channel 3 goes in before channel 1, so that position, number and ID all differ: position 0
    // holds channel 3 with ID 30. Once it is deleted, channel 1 moves up to position 0.
    for (const int number : {3, 1}) {
        const auto channel = MakeCounted<CChannel>(ChannelNameOf(number));
        channel->ChannelID = 10 * number;
        platform.AddChannel(channel);
    }
    EXPECT_EQ(platform.GetChannelID("通道3"), 30);
    EXPECT_EQ(platform.GetChannelID("通道2"), kNoId);
    EXPECT_EQ(platform.GetChannelNameByID(10), "通道1");
    EXPECT_EQ(platform.GetChannelNameByID(20), "");
    EXPECT_FALSE(platform.GetChannel(2) || platform.GetChannel(-1));
    EXPECT_EQ(platform.FindChannelAt(200, 100), 0) << "of overlapping outlines the first wins";
    EXPECT_EQ(platform.FindChannelAt(201, 100), -1);

    EXPECT_FALSE(platform.DeleteChannel("通道2"));
    EXPECT_TRUE(platform.DeleteChannel("通道3"));
    EXPECT_EQ(platform.FindChannelIndex("通道1"), 0);
}

TEST(Platform, KeepsSegmentsInOrderAndCutsLongNamesBetweenCharacters) {
    std::string fifty;
    for (int i = 0; i < 25; ++i) fifty += "段";
    CPlatform platform;
    platform.AddTimeSegment("a", 0, 1);
    // One more byte still fits behind the 25 characters, as the segment with "c" shows, but a
    // whole further character does not. The name must then end at the last complete one.
    platform.AddTimeSegment(fifty + "段", 1, 2);
    platform.AddTimeSegment(fifty + "c", 2, 3);
    platform.RemoveTimeSegment("a");
    platform.RemoveTimeSegment("unknown");
    EXPECT_THAT(platform.GetTimeSegments(),
                testing::ElementsAre(testing::Field(&TimeSegment::name, fifty),
                                     testing::Field(&TimeSegment::name, fifty + "c")));
}

TEST(ChangeRegister, CollectsBitsForEachChannel) {
    CChangeRegister changes;
    changes.AddFlags("a", 0);
    EXPECT_FALSE(changes.HasChanges());
    changes.AddFlags("b", CHANNEL_DIRTY_THRESHOLDS);
    changes.AddFlags("b", CHANNEL_DIRTY_GEOMETRY);
    // Two separate bits, 0x0400 and 0x0002: the second call adds to the flags of the first and
    // does not replace them.
    EXPECT_EQ(changes.GetFlags("b"), 0x0402);
    EXPECT_EQ(changes.GetFlags("c"), 0);
    EXPECT_TRUE(changes.HasChanges());
}

TEST(AnimalGroups, SettingAGroupMakesItsAnimalsAndAnEmptyNameRemovesIt) {
    CAnimalGroupModel model;
    model.SetGroup(4, "Ctrl", 3, {"20", "雄"});
    model.SetGroup(0, "Drug", 1, {});
    // Positions 20 and -1 lie outside the range and must be ignored, which leaves two groups.
    model.SetGroup(20, "beyond", 1, {});
    model.SetGroup(-1, "before", 1, {});
    ASSERT_EQ(model.GetGroups().size(), 2u);
    EXPECT_EQ(model.GetGroups()[0].name, "Ctrl");
    EXPECT_EQ(model.FindAnimal("Ctrl-动物 3")->GetFieldValue(1), "雄");
    EXPECT_FALSE(model.FindAnimal("Ctrl-动物 3")->GetFieldValue(2));

    model.FindAnimal("Ctrl-动物 2")->SetFieldValues({"22", "雌"});
    model.FindAnimal("Drug-动物 1")->SetFieldValues({});
    EXPECT_THAT(
        model.CollectEditedAnimals(),
        testing::ElementsAre(model.FindAnimal("Drug-动物 1"), model.FindAnimal("Ctrl-动物 2")));

    // Shrinking drops animal 3, while animal 2 keeps its own values although the group now has
    // none.
    model.SetGroup(4, "Ctrl", 2, {});
    EXPECT_FALSE(model.FindAnimal("Ctrl-动物 3"));
    EXPECT_EQ(model.FindAnimal("Ctrl-动物 2")->GetFieldValue(1), "雌");
    model.SetGroup(4, "", 2, {});
    EXPECT_EQ(model.GetGroupID("Ctrl"), -1);
    EXPECT_FALSE(model.FindAnimal("Ctrl-动物 1"));
}

namespace {

/// A group's animals as "1:20,雄 2*:25,雌", the star marking values set for the animal alone.
std::string AnimalsOf(CAnimalGroupModel& model, const std::string& group) {
    std::string text;
    for (int number = 1; number <= 10; ++number) {
        const AnimalEntry* animal = model.FindAnimal(AnimalNameOf(group, number));
        if (!animal) continue;
        if (!text.empty()) text += ' ';
        text += std::to_string(number) + (animal->IsEdited() ? "*" : "");
        // The colon stands before the first value and commas before the rest, so two empty values
        // print as "1:,".
        for (char separator = ':'; const std::string& value : animal->GetFieldValues()) {
            text += separator + value;
            separator = ',';
        }
    }
    return text;
}

}  // namespace

TEST(AnimalGroups, AnAnimalKeepsItsOwnValuesWhileItsNumberStaysInTheGroup) {
    CAnimalGroupModel model;
    model.SetGroup(0, "A", 3, {"20", "雄"});
    model.SetGroup(1, "C", 1, {"30", "雄"});
    model.FindAnimal("A-动物 2")->SetFieldValues({"25", "雌"});
    // The mark, not a difference from the group, makes the values the animal's own.
    model.FindAnimal("A-动物 3")->SetFieldValues({});
    model.FindAnimal("C-动物 1")->SetFieldValues({"31", "雌"});
    // The steps build on each other. Count 4 gives the new values to animals 1 and 4 only, as 2
    // and 3 are marked. Count 0 changes nothing, not even the values. Count 2 removes 3 and 4, and
    // at count 3 animal 3 comes back unmarked with the group's values.
    const struct {
        int count;
        FieldValues values;
        const char* animals;
    } kSteps[] = {
        {4, {"22", "雄"}, "1:22,雄 2*:25,雌 3*:20,雄 4:22,雄"},
        {0, {"23", "雄"}, "1:22,雄 2*:25,雌 3*:20,雄 4:22,雄"},
        {2, {"22", "雄"}, "1:22,雄 2*:25,雌"},
        {3, {"24", "雄"}, "1:24,雄 2*:25,雌 3:24,雄"},
    };
    for (const auto& step : kSteps) {
        model.SetGroup(0, "A", step.count, step.values);
        EXPECT_EQ(AnimalsOf(model, "A"), step.animals) << step.count;
    }
    // Another name at the same position renames the group, and its animals move along with their
    // own values and marks.
    model.SetGroup(0, "B", 3, {"24", "雄"});
    EXPECT_EQ(AnimalsOf(model, "A"), "");
    EXPECT_EQ(AnimalsOf(model, "B"), "1:24,雄 2*:25,雌 3:24,雄");
    EXPECT_EQ(AnimalsOf(model, "C"), "1*:31,雌");

    model.RebuildAllAnimals({"", ""});
    EXPECT_EQ(AnimalsOf(model, "B") + ' ' + AnimalsOf(model, "C"), "1:, 2:, 3:, 1:,");
}

TEST(AnimalGroups, ARenamedEmptyGroupLeavesNoAnimalsToShadowThoseOfItsOldName) {
    CAnimalGroupModel model;
    model.SetGroup(1, "A", 3, {"20"});
    model.SetGroup(1, "A", 0, {"20"});
    EXPECT_TRUE(model.FindAnimal("A-动物 3"));
    // Count 0 has kept the animals of "A" so far. Renaming must drop them, or the lookup below
    // could find an old one with "20" in place of the new one with "25".
    model.SetGroup(1, "unused", 0, {"20"});
    model.SetGroup(2, "A", 3, {"25"});
    EXPECT_EQ(model.FindAnimal("A-动物 3")->GetFieldValue(0), "25");
}

TEST(AnimalGroups, NewFieldsReplaceTheGroupsValuesToo) {
    CAnimalGroupModel model;
    model.SetGroup(0, "A", 1, {"20", "雄"});
    model.RebuildAllAnimals({""});
    EXPECT_EQ(model.FindGroup("A")->values, FieldValues{""});
    EXPECT_EQ(model.FindAnimal("A-动物 1")->GetFieldValues(), FieldValues{""});
}
