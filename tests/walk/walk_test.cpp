// A longer walk: WALK_SEED=7 WALK_STEPS=25000 walk_tests --gtest_filter='*.LosesNoTrack'

#include "walk.h"

#include <algorithm>
#include <iostream>

#include <gmock/gmock.h>

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int kSeed = 1;
constexpr int kSteps = 2000;
// Counts all steps, those of the first run included. A walk of 25000 steps is thus not prolonged
// for a missing goal.
constexpr int kMostStepsToGoals = 5000;
// These have to match the names that the walk tallies under, letter for letter.
constexpr const char* kGoals[] = {"tests started",    "tests ended with samples", "tests stored",
                                  "tracks re-tested", "tracks refreshed",         "tracks deleted",
                                  "exports"};

// A variable that is set but holds no number gives 0, not the fallback.
int FromEnvironment(const char* name, int fallback) {
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

class RandomWalk : public ApplicationTest {};

TEST_F(RandomWalk, LosesNoTrack) {
    Walk walk(*this, FromEnvironment("WALK_SEED", kSeed));
    walk.Run(FromEnvironment("WALK_STEPS", kSteps));
    // Any change to a window leads the seed along another path, which may be a slower one.
    const auto isReached = [&](const char* goal) { return walk.Count(goal) > 0; };
    while (!std::ranges::all_of(kGoals, isReached) && walk.IsSound() &&
           walk.Count("steps") < kMostStepsToGoals) {
        walk.Run(1);
    }

    // Printed before the checks, so that the tallies are there for a failed walk too.
    for (const auto& [name, count] : walk.Reached()) std::cout << count << '\t' << name << '\n';
    EXPECT_THAT(walk.Complaints(), IsEmpty());
    // After a complaint the goals are not checked, as a walk cut short would miss them anyway.
    ASSERT_FALSE(HasFailure()) << walk.LastSteps();
    for (const char* goal : kGoals) EXPECT_TRUE(isReached(goal)) << "the walk reached no " << goal;
}

// The complaint is a part of the text that the oracle is expected to give. The name becomes the
// suffix of the test's name, so it must consist of letters, digits and underscores.
struct Fault {
    const char* name;
    const char* sql;
    const char* complaint;
};

// Most of these damage rows that are already stored. The trigger acts on later inserts alone, so
// it needs a further test to be stored after it is planted.
constexpr Fault kFaults[] = {
    {"LostRow", "DELETE FROM TrackRecord", "its row is lost"},
    {"ChangedSamples", "UPDATE TrackRecord SET TrackSet = substr(TrackSet, 1, 4)",
     "TrackSet has changed"},
    {"ChangedIndicator", "UPDATE TrackAnalyze SET StruggleTimes = StruggleTimes + 1",
     "Indicators has changed"},
    {"LostList", "UPDATE ExperimentResult SET TrackRecordResult = NULL", "it has no Experiment"},
    {"LostChannel", "DELETE FROM PlatformChannel", "it has no ChannelName"},
    {"SilentlyUnstoredTest",
     "CREATE TRIGGER Swallow AFTER INSERT ON TrackRecord BEGIN UPDATE TrackRecord "
     "SET TrackSet = NULL WHERE TrackRecordID = new.TrackRecordID; END",
     "its test is lost"}};

class PlantedFault : public ApplicationTest, public testing::WithParamInterface<Fault> {};

TEST_P(PlantedFault, IsFound) {
    Walk walk(*this, kSeed);
    // The faults need a stored test to damage. The seed is fixed here, whatever the environment
    // says.
    while (walk.Count("tests stored") == 0 && walk.Count("steps") < kSteps) {
        walk.Run(1);
        ASSERT_TRUE(walk.IsSound()) << walk.LastSteps();
    }
    walk.EndMishaps();
    installation.Execute(GetParam().sql);
    // A full run after the planting gives the walk time to come upon the damage.
    walk.Run(kSteps);

    // Further complaints may stand beside the expected one.
    EXPECT_THAT(walk.Complaints(), Contains(HasSubstr(GetParam().complaint))) << walk.LastSteps();
}

INSTANTIATE_TEST_SUITE_P(Oracle, PlantedFault, testing::ValuesIn(kFaults),
                         [](const auto& info) { return info.param.name; });

}  // namespace
