#pragma once

#include <QRect>

class QWidget;

/// Puts a picture of a part of the window, children included, on the clipboard.
void CopyWindowRectToClipboard(QWidget& window, const QRect& rect);
