/*
 * Renders part of a widget, in the widget's own coordinates, for the clipboard.
 */
#include "window/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

void CopyWindowRectToClipboard(QWidget& window, const QRect& rect) {
    QGuiApplication::clipboard()->setImage(window.grab(rect).toImage());
}
