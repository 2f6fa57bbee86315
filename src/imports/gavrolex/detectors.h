#pragma once

#include <memory>

#include "imports/gavrolex/gavrolex.h"

/// The platform page's detector, and that of the acquisition page and the replay dialog.
/// Both are null while no platform is shown.
inline std::unique_ptr<CGavrolex> g_pPreviewDetector;
inline std::unique_ptr<CGavrolex> g_pTestDetector;
