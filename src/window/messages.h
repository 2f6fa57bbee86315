#pragma once

#include <optional>
#include <string>

#include "window/messaging.h"

// The messages by which pages, dialogs and controls notify each other.

/// To the acquisition page.
struct WM_DESIGN_CHANGED {
    /// Set when only the experiment's name changed; absent when the groups did.
    std::optional<std::string> newName = {};
};

/// To the data management page: a platform was loaded, or its animal fields changed.
struct WM_PLATFORM_CHANGED {};

/// From the tab strip to the main window, which relays it to the pages that play video.
struct WM_TAB_CHANGED {
    /// The clicked page, or -1 for a click beside the tabs.
    int index = -1;
};

/// To the design and platform pages: there are track events, so the design is locked.
struct WM_EXPERIMENT_BEGUN {};

/// To the main window.
struct WM_SET_PROGRESS {
    /// 0 to 100; 0 hides the bar.
    int position = 0;
};

/// To the data management page: a time segment was added or deleted.
struct WM_TIME_SEGMENTS_CHANGED {};

/// To the platform page.
struct WM_RULER_MOVED {
    std::string channel;
    /// Set when the ruler's real length was entered; absent when the ruler was dragged.
    std::optional<int> lengthMm = {};
};

/// To a video display window's parent, after a shape was dragged.
struct WM_SHAPE_MOVED {
    std::string channel;
    std::string shape;
};

/// To the data management page: a test ended, was repeated or was deleted.
/// To the acquisition page: Save has stored the tests that were waiting for it.
struct WM_TRACKS_CHANGED {};

/// To the design page: animal fields were added, removed or rebuilt.
struct WM_ANIMAL_FIELDS_CHANGED {};

/// To the animal attribute dialog: a value was edited.
struct WM_LIST_CELL_EDITED {
    int item = 0;
    int subItem = 0;
};

/// To all four pages: reload everything.
struct WM_EXPERIMENT_OPENED {};

struct GridCellEditInfo {
    int column = 0;
    int row = 0;
    std::string text;

    bool operator==(const GridCellEditInfo&) const = default;
};

/// To a grid's owner, else its parent: an in-place edit changed a cell's text.
struct WM_GRID_CELL_EDITED {
    GridCellEditInfo edit;
};

/// To the acquisition page: a state threshold or the state switch time changed.
struct WM_PLATFORM_PARAMS_CHANGED {};

/// To a video display window's parent: a drag was refused because the shapes are locked.
struct WM_GEOMETRY_LOCKED {};
