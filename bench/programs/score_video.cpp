// score-video VIDEO SETUP: tests every channel of a set-up file on a video and prints
//   sample,channel,t,x,y,area,activity,upArea,upActivity,downArea,downActivity
//   run,channel,start,end,state
//   total,channel,state,duration,bouts,latency

#include <stdexcept>

#include "base/files.h"
#include "programs/program.h"
#include "scoring/video_scoring.h"

namespace {

void Print(int channel, const ChannelScore& score) {
    // A channel without samples prints nothing, not even its totals, so its number is missing from
    // the output while later channels keep theirs.
    if (score.samples.empty()) return;
    for (const FrameSample& s : score.samples) {
        std::printf("sample,%d,%.9g,%d,%d,%d,%.9g,%d,%.9g,%d,%.9g\n", channel, s.t, s.x, s.y,
                    s.area, s.activity, s.upArea, s.upActivity, s.downArea, s.downActivity);
    }
    for (const StateRun& run : score.runs) {
        // Nine significant digits are enough for a float to be read back as the same value.
        std::printf("run,%d,%.9g,%.9g,%d\n", channel, run.start, run.end,
                    static_cast<int>(run.state));
    }
    for (const State state : kStates) {
        const StateIndicators& total = score.indicators[state];
        std::printf("total,%d,%d,%.9g,%d,%.9g\n", channel, static_cast<int>(state), total.duration,
                    total.bouts, total.latency);
    }
}

int Run(const Arguments& arguments) {
    if (arguments.size() != 2) throw std::runtime_error("用法: score-video 视频 设置文件");
    const auto setup = ReadWholeFile(arguments[1]);
    if (!setup) throw std::runtime_error("无法读取 " + arguments[1]);
    // The channel number comes from the order of the scores alone, so it must go up for an empty
    // score too: the third score is channel 2.
    for (int channel = 0;
         const ChannelScore& score : ScoreVideo(arguments[0], ParseSetup(*setup))) {
        Print(channel++, score);
    }
    // Output is buffered, so a full disk may show only at the flush; ferror catches a write that
    // failed earlier.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) throw std::runtime_error("无法写出结果");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return RunProgram(argc, argv, Run);
}
