/*
 * Reads the lock keys' indicators from the X server and opens files through the desktop.
 */
#include "window/desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

// Last, because its macros clash with Qt's names.
#include "X11/XKBlib.h"

namespace {

bool IsIndicatorOn(Display* display, const char* name) {
    int on = 0;
    const Atom atom = XInternAtom(display, name, False);
    // The call's result tells whether the indicator exists; only then does `on` hold its state.
    return XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on;
}

}  // namespace

LockKeys ReadLockKeys() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The interface is null when Qt runs on another platform, such as Wayland.
    if (!x11 || !x11->display()) return {};
    return {IsIndicatorOn(x11->display(), "Caps Lock"), IsIndicatorOn(x11->display(), "Num Lock")};
}

void OpenDocument(const std::filesystem::path& path) {
    const QFileInfo file(path);
    if (file.exists()) QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}
