/*
 * Runs the scoring program as a process of its own, in a temporary folder with a short sample
 * video, and checks its exit status and the lines it prints. Run has to come before Lines, because
 * it creates the files out and err that Lines reads. The setup text passed to Run is what varies
 * between most of the cases.
 */
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include <gmock/gmock.h>

#include "base/files.h"
#include "scenes/scene.h"
#include "support/temp_folder.h"

namespace {

using testing::Each;
using testing::ElementsAre;
using testing::MatchesRegex;
using testing::StartsWith;

class ScoreVideoProgram : public testing::Test {
protected:
    // A failed assertion here also keeps the test body from running without its video.
    void SetUp() override { ASSERT_TRUE(Scene("sample", 1.2).WriteAvi(m_folder / "video.avi")); }

    /// Gives the exit status.
    int Run(const std::string& arguments, const std::string& setup) {
        WriteWholeFile(m_folder / "setup.ini", setup);
        // SCORE_VIDEO is a string literal set by the build and joins its neighbours. The single
        // quotes keep spaces in either path from splitting the command, and the cd lets the
        // arguments name files without a folder.
        const std::string command = "cd '" + m_folder.Path().string() + "' && '" SCORE_VIDEO "' " +
                                    arguments + " >out 2>err";
        const int status = std::system(command.c_str());
        // The exit status has a meaning only after a normal end, so anything else becomes -1,
        // which no test expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> Lines(const char* file, std::string_view start = {}) const {
        std::vector<std::string> lines;
        // value() throws when the file cannot be read, so missing output cannot pass for empty
        // output.
        std::istringstream text(ReadWholeFile(m_folder / file).value());
        for (std::string line; std::getline(text, line);) {
            if (line.starts_with(start)) lines.push_back(line);
        }
        return lines;
    }

private:
    TempFolder m_folder;
};

TEST_F(ScoreVideoProgram, PrintsSamplesRunsAndTotalsOfTheChannelsWithAnAnimal) {
    // Channel 0 looks at columns 300 to 400 and yields no lines, so all the output below belongs
    // to channel 1.
    ASSERT_EQ(Run("video.avi setup.ini", "[Channel0]\nLeft=300\nRight=400\n[Channel1]\n"), 0);
    const auto samples = Lines("out", "sample,");
    ASSERT_EQ(samples.size(), 29);
    EXPECT_THAT(samples,
                Each(MatchesRegex("sample,1,[0-9.]+,1[0-9]{2},1[0-9]{2}(,[0-9]+,[0-9.]+){3}")));
    // This is 0.04 held as a float and printed with nine digits.
    EXPECT_THAT(samples[1], StartsWith("sample,1,0.0399999991,"));
    EXPECT_THAT(Lines("out", "run,"), ElementsAre(MatchesRegex("run,1,0,0\\.9[0-9]+,0")));
    EXPECT_THAT(Lines("out", "total,"),
                ElementsAre(MatchesRegex("total,1,0,1\\.1[0-9]+,1,0"),
                            StartsWith("total,1,1,0,0,1.1"), StartsWith("total,1,2,0,0,1.1")));
    // The three kinds make up the whole output, so a heading or any stray line would fail here.
    EXPECT_EQ(Lines("out").size(), 29 + 1 + 3);
}

TEST_F(ScoreVideoProgram, FollowsThePlatformsThresholdsAndTestLength) {
    ASSERT_EQ(
        Run("video.avi setup.ini", "[Platform]\nTotalAreaThresh=14.6\nEndDelay=1\n[Channel0]"), 0);
    EXPECT_THAT(Lines("out", "run,"), ElementsAre(testing::EndsWith(",1")));
    // The shorter test length stops the samples early, compared with the 29 that the same video
    // gives above.
    EXPECT_THAT(Lines("out", "sample,").size(), testing::AnyOf(26, 27));
}

TEST_F(ScoreVideoProgram, BadArgumentsGiveAMessageAndStatusTwo) {
    // In turn: no setup argument, no setup file, a video that is none, no channel, a gap in the
    // channel numbers, a number with a letter behind it, and a background frame that this short
    // video cannot supply.
    const std::pair<const char*, const char*> cases[] = {
        {"video.avi", "[Channel0]"},
        {"video.avi missing.ini", "[Channel0]"},
        {"setup.ini setup.ini", "[Channel0]"},
        {"video.avi setup.ini", "[Platform]"},
        {"video.avi setup.ini", "[Channel0]\n[Channel2]"},
        {"video.avi setup.ini", "[Channel0]\nLeft=1x"},
        {"video.avi setup.ini", "[Channel0]\nBackgroundFrame=30"},
    };
    for (const auto& [arguments, setup] : cases) {
        SCOPED_TRACE(std::string(arguments) + " with " + setup);
        EXPECT_EQ(Run(arguments, setup), 2);
        EXPECT_THAT(Lines("out"), testing::IsEmpty());
        EXPECT_THAT(Lines("err"), testing::Not(testing::IsEmpty()));
    }
}

}  // namespace
