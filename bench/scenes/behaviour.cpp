/*
 * Plans an animal's bouts from a seed and turns them into one pose per frame. For each frame
 * ActOut asks EffortAt how much swimming and struggling are mixed in, and PoseOf blends the values
 * of the three states by those shares. Two angles carry over from frame to frame, and the same
 * shares set how fast they advance.
 */
#include "scenes/behaviour.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scenes/dice.h"

namespace scenes {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kShortestBout = 5;
constexpr double kLongestBout = 10;
constexpr double kChangeSeconds = 0.25;

/// How much of each active state is in the animal's movement, from 0 to 1.
struct Effort {
    double swimming = 0;
    double struggling = 0;

    // Floating is what remains when both shares are 0. At 0.5 each, halfway from swimming to
    // struggling, `floats` cancels out and the result is the mean of the other two.
    double Blend(double floats, double swims, double struggles) const {
        return floats + (swims - floats) * swimming + (struggles - floats) * struggling;
    }
};

/// A change of state is half done at the moment when one bout ends and the next begins.
Effort EffortAt(const std::vector<StateRun>& bouts, double t) {
    const auto ramp = [](double inside) {
        // Runs from 0 at 0.125 s outside the bout through 0.5 at its edge to 1 at 0.125 s inside.
        // Where two bouts meet, the fall of one and the rise of the next add up to 1.
        return std::clamp(inside / kChangeSeconds + 0.5, 0.0, 1.0);
    };
    Effort effort;
    for (const StateRun& bout : bouts) {
        // The outer ends have no neighbour to blend with, so the animal starts and finishes fully
        // in its state. The test is by address, so `bout` must stay a reference.
        const double rise = &bout == &bouts.front() ? 1 : ramp(t - bout.start);
        const double fall = &bout == &bouts.back() ? 1 : ramp(bout.end - t);
        if (bout.state == State::Swimming) effort.swimming += rise * fall;
        if (bout.state == State::Struggling) effort.struggling += rise * fall;
    }
    return effort;
}

/// `round` is the angle of its place along the wall, `stroke` that of its limbs' cycle.
Pose PoseOf(const Effort& effort, double round, double stroke, double t) {
    const double beat = std::sin(stroke);
    // As x follows sin(round) and round only grows, this is positive while the animal moves right,
    // and it then leans right.
    const double heading = std::cos(round);
    return {
        .x = 50 + 15 * std::sin(round),
        .y = effort.Blend(46 + 0.4 * std::sin(kTurn * 0.2 * t), 47, 31 + 0.6 * beat),
        .lean = effort.Blend(0.5, 0.85, 0.12) * heading + effort.Blend(0, 0, 0.05) * beat,
        .stretch = effort.Blend(1, 1, 1.2) + effort.Blend(0, 0.05, 0.01) * beat,
        .girth = 1 + effort.Blend(0, 0.09, 0.09) * beat,
        .armLift = effort.Blend(1.3, 1.3, 1.9),
        .armSwing = effort.Blend(0, 0.35, 0.35) * std::cos(stroke),
        .legSwing = effort.Blend(0, 0.5, 0.6) * std::sin(stroke + 0.6),
        .tailSwing = effort.Blend(0, 0.25, 0.35) * std::sin(stroke / 2) + 0.2 * heading,
    };
}

}  // namespace

std::vector<StateRun> PlanBouts(unsigned seed, State first, double seconds) {
    constexpr int kCount = kStates.size();
    Dice dice(seed);
    std::vector<StateRun> bouts;
    int state = static_cast<int>(first);
    for (double start = 0; start < seconds;) {
        const double end = start + dice.Between(kShortestBout, kLongestBout);
        // Only the stored end is cut to `seconds`, so the last bout may be shorter than 5 s.
        bouts.push_back({static_cast<float>(start), static_cast<float>(std::min(end, seconds)),
                         static_cast<State>(state)});
        start = end;
        // The first two changes step by 1, which brings in all three states. Later ones step by 1
        // or 2, so a state never follows itself.
        state = (state + 1 + (bouts.size() < kCount ? 0 : dice.Below(kCount - 1))) % kCount;
    }
    return bouts;
}

std::vector<Pose> ActOut(const std::vector<StateRun>& bouts, unsigned seed, int frameRate,
                         int frameCount) {
    Dice dice(seed);
    double round = dice.Between(0, kTurn);
    double stroke = dice.Between(0, kTurn);
    const double vigour = dice.Between(0.92, 1.08);

    std::vector<Pose> poses;
    for (int frame = 0; frame < frameCount; ++frame) {
        const double t = static_cast<double>(frame) / frameRate;
        const Effort effort = EffortAt(bouts, t);
        poses.push_back(PoseOf(effort, round, stroke, t));
        // The angles are summed up frame by frame because their speed varies; speed times t would
        // make the pose jump whenever the effort changes.
        round += effort.Blend(0.06, 1.1, 0.3) / frameRate;
        stroke += kTurn * vigour * effort.Blend(3, 3, 4) * (1 + 0.1 * std::sin(t)) / frameRate;
    }
    return poses;
}

}  // namespace scenes
