#pragma once

#include <string>
#include <vector>

#include "acquisition/frame_source.h"
#include "analysis/test_sessions.h"
#include "video/video_display_window.h"

// What the tests of the acquisition page and the re-tests of the replay dialog have in common.

/// A video window whose shapes cannot be dragged and whose rulers are hidden.
CMyVideoDisplayWindow* NewTestVideoWindow(QWidget* parent);

/// Gives the window the current platform's overlay, laid over the source's frames if one plays.
void ShowPlatformOverlay(CMyVideoDisplayWindow& window, const FrameSource* source);

/// Contours and backgrounds hold only for frames of the platform's size. For another size the user
/// is told, in a box with that title, and the result is false.
bool CheckFitsPlatform(const FrameSource& source, const std::string& title);

/// The animals that the test detector, which must exist, finds: one at most in each channel.
std::vector<GX_MouseTarget> DetectTargets(const Frame& frame);

void LabelTarget(const Frame& frame, const GX_MouseTarget& target, State state);

/// Stores a test that has just ended and tells the data management page. If the database refuses
/// it, the user is told and the record keeps it for the next Save.
void StoreFinishedTest(CTrackRecord& record);

/// Shows a tested record's whole path under the platform's overlay. False, with nothing shown,
/// when its samples cannot be loaded.
bool ShowTrackPicture(CMyVideoDisplayWindow& window, CTrackRecord& record);
