#pragma once

#include "imports/gavrolex/gavrolex.h"
#include "model/platform.h"

// Brings a platform's values into a detector. All but `AddDetectorChannel` and `SetUpDetector`
// leave the detector its previous frame, so they can be called again after every change.

/// The video size, the algorithm and the size limits.
void ConfigureDetector(CGavrolex& detector, const CPlatform& platform);

/// The contour, the three lines and the four grey limits of a channel that the detector has.
void UpdateDetectorChannel(CGavrolex& detector, const CChannel& channel);

/// Adds a channel with its values and, when that has the configured video size, its background.
void AddDetectorChannel(CGavrolex& detector, const CChannel& channel);

/// Configures a new detector and adds all the platform's channels.
void SetUpDetector(CGavrolex& detector, const CPlatform& platform);
