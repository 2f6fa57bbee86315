#pragma once

#include <vector>

#include "model/track_arrays.h"

namespace scenes {

/// How an animal lies in a cylinder that is 100 wide and 100 high. Angles are in radians.
struct Pose {
    double x = 0;  ///< of the shoulders
    double y = 0;
    double lean = 0;     ///< of the trunk from the upright, head to the right
    double stretch = 1;  ///< of the trunk's length
    double girth = 1;    ///< of its thickness
    double armLift = 0;  ///< from hanging down
    double armSwing = 0;
    double legSwing = 0;
    double tailSwing = 0;
};

/// Bouts of 5 to 10 s up to `seconds`, every state once in the first three. A shorter life with the
/// same seed is the beginning of a longer one.
std::vector<StateRun> PlanBouts(unsigned seed, State first, double seconds);

/// The pose in each frame of an animal that lives through the bouts.
std::vector<Pose> ActOut(const std::vector<StateRun>& bouts, unsigned seed, int frameRate,
                         int frameCount);

}  // namespace scenes
