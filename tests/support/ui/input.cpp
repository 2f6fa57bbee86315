/*
 * Drives widgets with synthetic mouse, wheel, key and input method events, and lets the event
 * queue drain before an action returns. Mouse and wheel actions pass through MouseTarget, which
 * picks the viewport of a scroll area; key actions choose their receiver with KeyTarget. Both
 * paths begin with Reach, which brings the window forward and reports a hidden widget as a
 * failure, though the event is still sent.
 */
#include "support/ui/input.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "window/convert.h"

namespace {

void Reach(QWidget& widget) {
    Settle();
    EXPECT_TRUE(widget.isVisible()) << "hidden widget: " << ToStdString(widget.objectName());
    // A popup takes input without being the active window, so it is left as it is.
    if (widget.isActiveWindow() || widget.window()->windowType() == Qt::Popup) return;
    widget.activateWindow();
    Settle();
}

QWidget& MouseTarget(QWidget& widget) {
    Reach(widget);
    auto* area = qobject_cast<QAbstractScrollArea*>(&widget);
    return area ? *area->viewport() : widget;
}

// A check box 300 wide and 20 high gives (8, 10); another widget of that size gives the centre of
// its rect, (149, 9).
QPoint Middle(const QWidget& widget) {
    // A layout may stretch these far beyond the part that takes clicks.
    constexpr int kInsideIndicator = 8;
    const bool ticked =
        qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget);
    return ticked ? QPoint(kInsideIndicator, widget.height() / 2) : widget.rect().center();
}

// The button is the one that changes, and held lists those that are down after the event: a left
// press passes left for both, its release passes left and none.
void SendMouse(QWidget& target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = {}) {
    QMouseEvent event(type, at, target.mapTo(target.window(), at), target.mapToGlobal(at), button,
                      held, modifiers);
    // sendEvent would clear the spontaneous mark, which tells window system events from the
    // program's own, so the event goes straight to notify.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(&target, &event);
}

/// The press may destroy the widget.
void PressAndRelease(QWidget& target, QEvent::Type press, QPoint at, Qt::MouseButton button,
                     Qt::KeyboardModifiers modifiers = {}) {
    // QPointer turns null when its widget is deleted, and the release is then left out.
    const QPointer<QWidget> alive(&target);
    SendMouse(target, press, at, button, button, modifiers);
    if (alive) SendMouse(target, QEvent::MouseButtonRelease, at, button, {}, modifiers);
}

// A child that has the focus keeps it, so typing into a dialog reaches the edit that is in use
// there. Otherwise the widget is given the focus, and if it has a focus proxy, the proxy receives
// the keys.
QWidget& KeyTarget(QWidget& widget) {
    QWidget* focus = QApplication::focusWidget();
    if (focus && widget.isAncestorOf(focus)) return *focus;
    widget.setFocus();
    return widget.focusProxy() ? *widget.focusProxy() : widget;
}

bool IsAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

}  // namespace

void Settle() {
    QCoreApplication::processEvents();
    // processEvents can leave objects given to deleteLater pending, so their deletion is sent
    // explicitly. The second pass handles the events that this causes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void Show(QWidget& window) {
    window.show();
    window.activateWindow();
    Settle();
}

void Click(QWidget& widget, std::optional<QPoint> at, Qt::KeyboardModifiers modifiers) {
    QWidget& target = MouseTarget(widget);
    PressAndRelease(target, QEvent::MouseButtonPress, at.value_or(Middle(target)), Qt::LeftButton,
                    modifiers);
    Settle();
}

void DoubleClick(QWidget& widget, std::optional<QPoint> at) {
    QWidget& target = MouseTarget(widget);
    const QPoint point = at.value_or(Middle(target));
    PressAndRelease(target, QEvent::MouseButtonPress, point, Qt::LeftButton);
    // The second press of a double click arrives as MouseButtonDblClick in place of a plain press,
    // with a release of its own.
    PressAndRelease(target, QEvent::MouseButtonDblClick, point, Qt::LeftButton);
    Settle();
}

void RightClick(QWidget& widget, std::optional<QPoint> at) {
    QWidget& target = MouseTarget(widget);
    const QPoint point = at.value_or(Middle(target));
    PressAndRelease(target, QEvent::MouseButtonPress, point, Qt::RightButton);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, target.mapToGlobal(point));
    QApplication::sendEvent(&target, &event);
    Settle();
}

void PressMouse(QWidget& widget, QPoint at, Qt::KeyboardModifiers modifiers) {
    SendMouse(MouseTarget(widget), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton,
              modifiers);
    Settle();
}

void MoveMouse(QWidget& widget, QPoint to, Qt::MouseButtons held) {
    SendMouse(MouseTarget(widget), QEvent::MouseMove, to, Qt::NoButton, held);
    Settle();
}

void ReleaseMouse(QWidget& widget, QPoint at, Qt::KeyboardModifiers modifiers) {
    SendMouse(MouseTarget(widget), QEvent::MouseButtonRelease, at, Qt::LeftButton, {}, modifiers);
    Settle();
}

void Drag(QWidget& widget, QPoint from, QPoint to) {
    MoveMouse(widget, from);
    PressMouse(widget, from);
    // The widget sees a point on the way before the end: from (0, 0) to (10, 20) it gets (5, 10)
    // first.
    MoveMouse(widget, (from + to) / 2, Qt::LeftButton);
    MoveMouse(widget, to, Qt::LeftButton);
    ReleaseMouse(widget, to);
}

void TurnWheel(QWidget& widget, QPoint at, int notches, Qt::Orientation orientation) {
    // Qt counts wheel angles in eighths of a degree, and a usual notch is 15 degrees. Two notches
    // towards the user give a vertical delta of -240.
    constexpr int kNotch = 120;
    QWidget& target = MouseTarget(widget);
    const QPoint delta =
        orientation == Qt::Vertical ? QPoint(0, notches * kNotch) : QPoint(notches * kNotch, 0);
    QWheelEvent event(at, target.mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(&target, &event);
    Settle();
}

void PressKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    Reach(widget);
    QTest::keyClick(&KeyTarget(widget), key, modifiers);
    Settle();
}

void Type(QWidget& widget, std::string_view text) {
    Reach(widget);
    // Each pass takes one ASCII character or a whole run of other bytes, so a multi-byte UTF-8
    // character is not cut: "a鼠b" gives a key click, a commit of three bytes and another click.
    // KeyTarget is asked afresh each time because a key may move the focus.
    while (!text.empty()) {
        std::size_t length = 1;
        if (IsAscii(text.front())) {
            // The Return key yields a carriage return, so a line feed is sent as one.
            QTest::keyClick(&KeyTarget(widget), text.front() == '\n' ? '\r' : text.front());
        } else {
            while (length < text.size() && !IsAscii(text[length])) ++length;
            QInputMethodEvent event;
            event.setCommitString(ToQString(text.substr(0, length)));
            if (widget.isEnabled()) QApplication::sendEvent(&KeyTarget(widget), &event);
        }
        text.remove_prefix(length);
    }
    Settle();
}

void Retype(QWidget& edit, std::string_view text) {
    // With everything selected, the first character typed replaces the old text. An empty text has
    // no such character and needs Delete.
    PressKey(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.empty()) {
        PressKey(edit, Qt::Key_Delete);
    } else {
        Type(edit, text);
    }
}

QTreeWidgetItem& FindItem(const QTreeWidget& tree, std::string_view text) {
    // findItems looks at column 0 unless told otherwise.
    const auto found = tree.findItems(ToQString(text), Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty()) throw std::runtime_error("no such item: " + std::string(text));
    return *found.front();
}

QPoint PointOf(QTreeWidgetItem& item) {
    QTreeWidget& tree = *item.treeWidget();
    tree.scrollToItem(&item);
    Settle();
    // The item is cut to the viewport first, so that a wide one still gives a visible point: in a
    // viewport 100 wide, an item from x = 20 to 300 gives x = 59, not 160.
    return tree.visualItemRect(&item).intersected(tree.viewport()->rect()).center();
}

QColor PixelAt(QWidget& widget, QPoint at) {
    // grab renders the widget itself, so a window lying over it does not show in the colour.
    return widget.grab(QRect(at, QSize(1, 1))).toImage().pixelColor(0, 0);
}

// GoogleTest finds PrintTo through the argument's namespace, here the global one, and uses it to
// show values in failure messages.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << ToStdString(text) << '"';
}

void PrintTo(const QColor& color, std::ostream* out) {
    *out << ToStdString(color.name());
}
