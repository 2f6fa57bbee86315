#pragma once

/// One animal as the detector found it in one frame.
/// Positions and areas are in pixels; an activity is the share of a zone that changed, 0 to 1.
struct GX_MouseTarget {
    int x = 0;
    int y = 0;
    int area = 0;
    float activity = 0;
    int upArea = 0;  ///< above the struggle-up line
    float upActivity = 0;
    int downArea = 0;  ///< below the struggle-down line
    float downActivity = 0;
};
static_assert(sizeof(GX_MouseTarget) == 32);
