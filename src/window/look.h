#pragma once

#include <QBrush>
#include <QFont>

/// Gives the application its name, icon, style, light palette, Chinese font and Qt's Chinese texts,
/// whatever the desktop's settings. Call it once, right after the `QApplication` is made.
void ApplyApplicationLook();

/// What the pages share; valid between `CreateSharedGdiResources` and `DeleteSharedGdiResources`.
extern QFont g_fontTitle;
extern QBrush g_brWhite;
extern QBrush g_brSideStrip;
extern QBrush g_brTitle;

void CreateSharedGdiResources();
void DeleteSharedGdiResources();
