/*
 * Sends random input to a window as a user without a plan might: waits, keys, text, clicks, drags
 * and wheel turns, and for the main window also new sizes and commands. BlindSteps repeats
 * BlindStep while the area exists and is visible. For the mouse, the visible widgets below the
 * area are gathered with weights, one is aimed at, and whatever lies on top at that point receives
 * the event. Names and positions are put into the step's text before the action, because the
 * action may destroy the widget.
 */
#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QRegularExpression>
#include <QScrollBar>
#include <QWheelEvent>

#include "base/text.h"
#include "walk.h"

namespace {

// Counted in bytes of UTF-8, so twelve bytes are just four Chinese characters. Longer text is
// pasted.
constexpr std::size_t kMostTypedBytes = 12;
// Qt gives wheel angles in eighths of a degree, and a usual notch is 15 degrees.
constexpr int kWheelNotch = 120;

constexpr Qt::Key kKeys[] = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab,       Qt::Key_Backtab,
                             Qt::Key_Space,  Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_F2,
                             Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Left,      Qt::Key_Right,
                             Qt::Key_Home,   Qt::Key_End,    Qt::Key_PageUp,    Qt::Key_PageDown,
                             Qt::Key_Insert, Qt::Key_Minus,  Qt::Key_Asterisk};
constexpr Qt::Key kControlKeys[] = {Qt::Key_A, Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Z,
                                    Qt::Key_Y, Qt::Key_S, Qt::Key_N, Qt::Key_O};
// The repeats serve as weights: four entries of six are no modifier.
constexpr Qt::KeyboardModifier kModifiers[] = {Qt::NoModifier,    Qt::NoModifier,
                                               Qt::NoModifier,    Qt::NoModifier,
                                               Qt::ShiftModifier, Qt::ControlModifier};

// The widget is borrowed from the window and is good just for the step that gathered it.
struct Target {
    int weight;
    QWidget* widget;
};

// The order matters: lists, trees and grids built on a scroll area also take the focus, and would
// otherwise get 8 instead of 40. Plain widgets keep a weight of 1, so they are still hit at times.
int WeightOf(const QWidget& widget) {
    if (qobject_cast<const QAbstractScrollArea*>(&widget)) return 40;
    if (widget.inherits("CMyVideoDisplayWindow")) return 20;
    const bool isControl =
        qobject_cast<const QAbstractButton*>(&widget) || widget.focusPolicy() != Qt::NoFocus;
    return isControl ? 8 : 1;
}

// The widget itself goes in unchecked, so the list is never empty. A hidden child, a separate
// window or a child of no size is left out with all that lies below it.
void CollectTargets(QWidget& widget, std::vector<Target>& targets) {
    targets.push_back({WeightOf(widget), &widget});
    for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && !child->isWindow() && !child->size().isEmpty()) {
            CollectTargets(*child, targets);
        }
    }
}

// The class is that of the widget itself, the name that of the nearest ancestor with a name of its
// own. The viewport of trackTree, which Qt names with "qt_", thus appears as "QWidget trackTree".
std::string NameOf(const QWidget* widget) {
    const std::string kind = widget->metaObject()->className();
    while (widget->parentWidget() &&
           (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_"))) {
        widget = widget->parentWidget();
    }
    return kind + ' ' + ToStdString(widget->objectName());
}

void SendWheel(QWidget& widget, QPoint at, int notches) {
    QWheelEvent event(at, widget.mapToGlobal(at), {}, {0, notches * kWheelNotch}, {}, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
    Settle();
}

}  // namespace

void Walk::BlindSteps(QWidget& area, int most) {
    const QPointer<QWidget> alive(&area);
    // A step may delete the area, so the pointer has to be tested before the reference is used.
    for (int left = m_dice.Between(1, most); left > 0 && alive && area.isVisible(); --left) {
        BlindStep(area);
    }
}

void Walk::BlindStep(QWidget& area) {
    QWidget& window = *area.window();
    const int roll = m_dice.Below(100);
    if (roll < 10) return Wait();
    if (roll < 40) return BlindKeyStep(window);
    // Rolls 40 to 47 resize or run a command in the main window. For any other area they fall
    // through to the mouse, which gets 60 rolls of 100 there and 52 here.
    if (&area == MainWindow()) {
        if (roll < 42) return Resize();
        if (roll < 48) return BlindCommand();
    }
    std::vector<Target> targets;
    CollectTargets(area, targets);
    const QWidget& aim = *m_dice.PickWeighted(targets).widget;
    // Moved into the window's coordinates, as childAt expects.
    const QPoint point = aim.mapTo(&window, PointIn(aim.rect()));
    // The mouse reaches what lies on top.
    QWidget* hit = window.childAt(point);
    // Over bare window background there is no child, and the step passes without a mouse event.
    if (hit) BlindMouseStep(*hit, hit->mapFrom(&window, point));
}

QPoint Walk::PointIn(const QRect& rect) {
    // Lists and grids have their contents at the top.
    const int height = m_dice.Percent(50) ? rect.height() : rect.height() / 3 + 1;
    return rect.topLeft() + QPoint{m_dice.Below(rect.width()), m_dice.Below(height)};
}

void Walk::BlindMouseStep(QWidget& target, QPoint at) {
    const std::string where = Format(" %s at %d,%d", NameOf(&target).c_str(), at.x(), at.y());
    const int roll = m_dice.Below(100);
    if (roll < 50) {
        const Qt::KeyboardModifier modifier = m_dice.Pick(kModifiers);
        Step("click" + where, [&] { Click(target, at, modifier); });
    } else if (roll < 62) {
        Step("double-click" + where, [&] { DoubleClick(target, at); });
    } else if (roll < 76 && !qobject_cast<QScrollBar*>(&target)) {
        // A scroll bar's menu runs an event loop that nobody would answer.
        Step("right-click" + where, [&] { RightClick(target, at); });
    } else if (roll < 80) {
        Step("wheel" + where, [&] { SendWheel(target, at, m_dice.Between(-5, 5)); });
    } else {
        // The drag may end up to 30 pixels outside the widget, as it does when a user overshoots.
        const QPoint to = PointIn(target.rect().adjusted(-30, -30, 30, 30));
        Step("drag" + where + Format(" to %d,%d", to.x(), to.y()),
             [&] { DragWhileShown(target, at, to, [this] { Hesitate(); }); });
    }
}

void Walk::BlindKeyStep(QWidget& window) {
    const QWidget* focus = window.focusWidget();
    const std::string where = " in " + NameOf(focus ? focus : &window);
    if (m_dice.Percent(40)) {
        const std::string text = m_dice.OddText();
        return Step("text" + where + ": " + text, [&] { Enter(window, text); });
    }
    // Drawn after the 40 percent for text, so shortcuts make up 15 percent of all key steps.
    const bool isShortcut = m_dice.Percent(25);
    const Qt::Key key = isShortcut ? m_dice.Pick(kControlKeys) : m_dice.Pick(kKeys);
    const Qt::KeyboardModifier modifier =
        isShortcut ? Qt::ControlModifier : m_dice.Pick(kModifiers);
    const std::string name = ToStdString(QKeySequence(modifier | key).toString());
    Step("key " + name + where, [&] { PressKey(window, key, modifier); });
}

void Walk::Enter(QWidget& window, const std::string& text) {
    // Taking the byte as unsigned keeps the bytes of Chinese characters, which are 0x80 and above,
    // from counting as negative and so as control characters.
    const auto isControl = [](unsigned char c) { return c < ' ' || c == 0x7f; };
    // Line breaks and other control characters are pasted, since typing them would press keys
    // instead of entering text.
    if (text.size() > kMostTypedBytes || std::ranges::any_of(text, isControl) ||
        m_dice.Percent(30)) {
        QApplication::clipboard()->setText(ToQString(text));
        return PressKey(window, Qt::Key_V, Qt::ControlModifier);
    }
    // A blank may press a button that closes the window.
    for (const char32_t character : ToQString(text).toUcs4()) {
        if (window.isVisible()) Type(window, ToStdString(QString::fromUcs4(&character, 1)));
    }
}

void Walk::BlindCommand() {
    const auto commands = m_app.Frame().findChildren<QAction*>(QRegularExpression("Command$"));
    // Copied to a string of its own, which serves both as the step's name and as the command to
    // run.
    const std::string name = ToStdString(m_dice.Pick(commands)->objectName());
    Step(name, [&] { m_app.RunCommand(name.c_str()); });
}

void Walk::Resize() {
    const int width = m_dice.Between(600, 1920);
    const int height = m_dice.Between(400, 1080);
    Step(Format("resize to %d x %d", width, height), [&] {
        m_app.Frame().resize(width, height);
        Settle();
    });
}
