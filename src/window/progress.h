#pragma once

/// Moves the main window's progress bar from 0 to 90 in ten steps, with a pause before each, and
/// then hides it. Nothing happens while a test is under way.
void RunProgress(int pauseMs);
