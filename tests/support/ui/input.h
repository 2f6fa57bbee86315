#pragma once

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <QColor>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

// What a person does with mouse and keyboard. Acting on a hidden widget fails the test; a disabled
// one ignores it. Points are in the widget's coordinates (a scroll area's: its viewport's) and
// default to its middle. Pending events have been handled when a function returns.

/// The descendant with that `objectName`, a visible one for preference. Throws when there is none.
template <class Widget = QWidget>
Widget& Find(const QObject& parent, const char* name) {
    Widget* found = nullptr;
    for (QWidget* child : parent.findChildren<QWidget*>(name)) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (widget && widget->isVisible()) return *widget;
        if (!found) found = widget;
    }
    if (!found) throw std::runtime_error(std::string("no such child: ") + name);
    return *found;
}

/// Handles pending events, layouts, repaints and deferred deletions.
void Settle();
/// Shows a window and makes it the active one.
void Show(QWidget& window);

void Click(QWidget& widget, std::optional<QPoint> at = {}, Qt::KeyboardModifiers modifiers = {});
void DoubleClick(QWidget& widget, std::optional<QPoint> at = {});
/// With the context menu event that the window system adds.
void RightClick(QWidget& widget, std::optional<QPoint> at = {});
void PressMouse(QWidget& widget, QPoint at, Qt::KeyboardModifiers modifiers = {});
void MoveMouse(QWidget& widget, QPoint to, Qt::MouseButtons held = Qt::NoButton);
void ReleaseMouse(QWidget& widget, QPoint at, Qt::KeyboardModifiers modifiers = {});
void Drag(QWidget& widget, QPoint from, QPoint to);
/// Turns a mouse wheel by whole notches; a positive count turns it away from the user.
void TurnWheel(QWidget& widget, QPoint at, int notches, Qt::Orientation orientation = Qt::Vertical);

/// Keys go to the widget, or to its child that has the focus.
void PressKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
/// ASCII arrives as key strokes, anything else through the input method.
void Type(QWidget& widget, std::string_view text);
/// Types over an edit's whole text.
void Retype(QWidget& edit, std::string_view text);

/// The first item with that text, at any depth. Throws when there is none.
QTreeWidgetItem& FindItem(const QTreeWidget& tree, std::string_view text);
/// Scrolls the item into view and gives the point to click.
QPoint PointOf(QTreeWidgetItem& item);

QColor PixelAt(QWidget& widget, QPoint at);

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QColor& color, std::ostream* out);
