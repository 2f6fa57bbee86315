// A Qt plugin that tells a test outside the program what is on the screen; it changes nothing.
// QT_QPA_GENERIC_PLUGINS=WidgetProbe:N loads it, where N is an inherited socket. Each byte that
// arrives there is answered with one line of JSON.

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QGenericPlugin>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QTreeWidget>
#include <QWindow>

namespace {

/// The window that takes the user's input.
QWidget* FrontWindow() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window) return window;
    }
    return nullptr;
}

class Probe : public QObject {
public:
    explicit Probe(int socket) : m_socket(socket) {
        // The plugin is loaded before the application has its event loop.
        QMetaObject::invokeMethod(this, &Probe::Listen, Qt::QueuedConnection);
    }

private:
    void Listen() {
        qApp->installEventFilter(this);
        m_requests = new QSocketNotifier(m_socket, QSocketNotifier::Read, this);
        connect(m_requests, &QSocketNotifier::activated, this, &Probe::Answer);
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!receiver->isWindowType()) return false;
        if (event->type() == QEvent::MouseMove) {
            m_pointedWindow = static_cast<QWindow*>(receiver);
            m_pointer = static_cast<QMouseEvent*>(event)->position().toPoint();
        } else if (event->type() == QEvent::MouseButtonPress) {
            // A move that is seen from now on proves that this press has been handled.
            m_pointedWindow.clear();
        }
        return false;
    }

    void Answer() {
        char request = 0;
        if (read(m_socket, &request, 1) != 1) return m_requests->setEnabled(false);
        QJsonArray controls;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->isVisible()) AddControls(*widget, controls);
        }
        const QByteArray line = QJsonDocument(controls).toJson(QJsonDocument::Compact) + '\n';
        send(m_socket, line.data(), line.size(), MSG_NOSIGNAL);
    }

    /// A widget, followed by its menu items or tree items.
    void AddControls(QWidget& widget, QJsonArray& controls) const {
        QJsonObject control = Describe(widget, widget.rect(), widget.objectName(),
                                       widget.property("text").toString());
        control["focused"] = &widget == QApplication::focusWidget();
        control["selected"] = widget.property("checked").toBool();
        controls.append(control);
        if (auto* menu = qobject_cast<QMenu*>(&widget)) AddActions(*menu, controls);
        if (auto* bar = qobject_cast<QMenuBar*>(&widget)) AddActions(*bar, controls);
        if (auto* tree = qobject_cast<QTreeWidget*>(&widget)) AddItems(*tree, controls);
    }

    template <class Menu>
    void AddActions(Menu& menu, QJsonArray& controls) const {
        for (QAction* action : menu.actions()) {
            QJsonObject control =
                Describe(menu, menu.actionGeometry(action), action->objectName(), action->text());
            control["kind"] = "menu item";
            if (!action->isEnabled()) control["usable"] = false;
            controls.append(control);
        }
    }

    void AddItems(QTreeWidget& tree, QJsonArray& controls) const {
        for (QTreeWidgetItemIterator item(&tree); *item; ++item) {
            QJsonObject control = Describe(*tree.viewport(), tree.visualItemRect(*item),
                                           tree.objectName(), (*item)->text(0));
            control["kind"] = "tree item";
            control["selected"] = (*item)->isSelected();
            controls.append(control);
        }
    }

    /// `area` is in the widget's coordinates.
    QJsonObject Describe(const QWidget& widget, QRect area, const QString& name,
                         const QString& text) const {
        const QWidget* window = widget.window();
        // A check box takes clicks only on its mark and caption, however wide it is.
        if (widget.inherits("QCheckBox")) area.setWidth(area.height());
        const QPoint centre = widget.mapToGlobal(area.center());
        const bool inView = !area.isEmpty() && widget.rect().contains(area.center());
        const bool pointed = m_pointedWindow && m_pointedWindow == window->windowHandle() &&
                             widget.mapFrom(window, m_pointer) == area.center();
        return {{"kind", "widget"},
                {"name", name},
                {"text", text},
                {"x", centre.x()},
                {"y", centre.y()},
                {"window", static_cast<qint64>(window->internalWinId())},
                {"active", window->isActiveWindow() || window->windowType() == Qt::Popup},
                {"usable", inView && widget.isEnabled() && window == FrontWindow()},
                {"pointed", pointed}};
    }

    int m_socket;
    QSocketNotifier* m_requests = nullptr;
    QPointer<QWindow> m_pointedWindow;
    QPoint m_pointer;
};

}  // namespace

class WidgetProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "widget_probe.json")

public:
    QObject* create(const QString&, const QString& socket) override {
        return new Probe(socket.toInt());
    }
};

#include "widget_probe.moc"
