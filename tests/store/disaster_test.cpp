/*
 * Cuts off writes at random moments, by killing a process or by limiting the size of files, and
 * checks that a track is afterwards stored whole or not at all. Each trial adds to the same
 * database and ends with Recover(), so damage from one trial would also show in later ones. A
 * track's number fixes both its name and its data, which lets ExpectEveryTrackWhole() make each
 * track again at the end and compare. The next number is taken from the count of listed tracks.
 */
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <random>

#include "store_test.h"
#include "support/file_size_limit.h"

namespace {

constexpr int kTrials = 50;

class Disasters : public StoreTest {
protected:
    static std::string NameOf(int number) { return "A-动物 1-" + std::to_string(number); }
    static int ListedCount() { return static_cast<int>(g_pTrackManager->GetRecordIds().size()); }

    /// The track's number decides its data.
    static CTrackRecord& Test(const std::string& name, int number) {
        CTrackRecord& record = AddTrack(name);
        RunTest(record, number % 2, 60, number);
        return record;
    }

    /// Restarts and recovers as a user would: the file is sound and holds exactly the listed
    /// tracks.
    void Recover() {
        store.Restart();
        // Finds the experiment through the temporary pointer file, as nothing else remembers it
        // after a restart.
        ASSERT_TRUE(store.OpenExperiment(CExperimentFile(CExperimentFile::GetTempPath()).Open()));
        ASSERT_EQ(store.CountRows("TrackRecord"), ListedCount());
        ASSERT_EQ(store.CountRows("TrackAnalyze"), ListedCount());
        ASSERT_THAT(notices.TakeTexts(), IsEmpty());
    }

    void ExpectEveryTrackWhole() {
        // The loop ends because the tracks made again are not saved and so do not raise the listed
        // count.
        for (int number = 0; number < ListedCount(); ++number) {
            Test("again " + NameOf(number), number);
            EXPECT_EQ(ResultOf(NameOf(number)), ResultOf("again " + NameOf(number))) << number;
        }
        Connection(store.DatabasePath()).Query("PRAGMA integrity_check", {}, [](const Row& row) {
            EXPECT_EQ(row.GetBytes("integrity_check"), "ok");
        });
    }

    /// In a child process. `confirmed` follows the number of tracks that were reported as stored.
    [[noreturn]] void StoreUntilKilled(long nanoseconds, volatile int& confirmed) {
        // Opened after the fork, as an SQLite connection must not be carried into a child process.
        store.Open();
        store.OpenExperiment(1);
        sigevent event{};
        event.sigev_notify = SIGEV_SIGNAL;
        event.sigev_signo = SIGKILL;
        timer_t timer{};
        // Fires once, as the interval is zero. The delay must be above 0, which would disarm the
        // timer, and below a second.
        const itimerspec delay{{}, {0, nanoseconds}};
        if (timer_create(CLOCK_MONOTONIC, &event, &timer) == 0 &&
            timer_settime(timer, 0, &delay, nullptr) == 0) {
            while (g_pTrackManager->SaveRecord(Test(NameOf(ListedCount()), ListedCount()))) {
                // Set after the save has returned, so the kill can fall between the two and leave
                // the count one short.
                confirmed = ListedCount();
            }
        }
        // Reached if the timer or a save fails. The parent expects SIGKILL and reports this exit;
        // leaving this way also keeps the child from running the rest of the tests.
        _exit(1);
    }

    int Random(int least, int most) { return std::uniform_int_distribution(least, most)(m_dice); }

private:
    // A fixed seed, so that each run draws the same sequence.
    std::mt19937 m_dice{4};
};

TEST_F(Disasters, AKilledProcessLeavesEachTrackWholeOrAbsent) {
    // Ordinary memory would be copied by the fork; through this mapping the parent sees what the
    // child has counted.
    void* shared =
        mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    int& confirmed = *static_cast<int*>(shared);
    int killsInMidWrite = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        confirmed = ListedCount();
        store.Close();
        const long delay = Random(1, 20'000'000);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) StoreUntilKilled(delay, confirmed);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // A journal left behind shows that a transaction was cut off. It has to be looked for
        // before Recover(), as SQLite rolls it back and removes it on the next access.
        killsInMidWrite += std::filesystem::exists(store.DatabasePath().string() + "-journal");

        // A fatal failure leaves just the function it occurs in, so it has to be passed on here to
        // end the test.
        ASSERT_NO_FATAL_FAILURE(Recover());
        EXPECT_THAT(ListedCount(), testing::AnyOf(confirmed, confirmed + 1));
    }
    munmap(shared, sizeof(int));
    RecordProperty("killsInMidWrite", killsInMidWrite);
    RecordProperty("tracks", ListedCount());
    ExpectEveryTrackWhole();
}

TEST_F(Disasters, AFullDiskLeavesEachTrackWholeOrWaitingForTheNextSave) {
    for (int trial = 0; trial < kTrials; ++trial) {
        const int before = ListedCount();
        CTrackRecord& record = Test(NameOf(before), before);
        // A track takes 48 kB. The low limits also stop the journal and the undoing.
        const int size = static_cast<int>(file_size(store.DatabasePath()));
        // In turn a limit that is low, one within the present file and one slightly beyond its
        // end, so that writing fails at different stages.
        const int limits[] = {Random(0, 40'000), Random(0, size), size + Random(0, 40'000)};
        {
            const FileSizeLimit full(limits[trial % 3]);
            ASSERT_FALSE(g_pTrackManager->SaveRecord(record));
        }
        EXPECT_EQ(notices.Take().size(), 1u);

        // With room made, the waiting track is stored by the next save. Otherwise the restart
        // loses it and the count stays as it was.
        const bool roomIsMade = trial % 2 == 0;
        if (roomIsMade) {
            ASSERT_TRUE(g_pTrackManager->SaveNewRecords());
        }
        ASSERT_NO_FATAL_FAILURE(Recover());
        EXPECT_EQ(ListedCount(), before + roomIsMade);
    }
    ExpectEveryTrackWhole();
}

}  // namespace
