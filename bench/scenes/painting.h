#pragma once

#include <opencv2/core/mat.hpp>

#include "scenes/behaviour.h"
#include "scenes/design.h"

// All pictures here are grey and of the scene's size.
namespace scenes {

/// What never moves: the room, the glass and the water.
cv::Mat PaintBackdrop(const Design& design);

void PaintAnimal(cv::Mat& picture, const Design& design, const Cylinder& cylinder,
                 const Pose& pose);

/// The water line and the ripples, which lie in front of the animal, at `t` seconds.
void PaintSurface(cv::Mat& picture, const Design& design, const Cylinder& cylinder, double t);

}  // namespace scenes
