#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "window/messaging.h"

class QMainWindow;
class TTabWnd;

/// Makes a view as a child of the given window.
using ViewFactory = std::function<QWidget*(QWidget* parent)>;

/// Describes a window of the framework and leads to it once it is created.
class TFrameworkTab {
public:
    /// A tab window.
    explicit TFrameworkTab(int id) : m_id(id) {}
    /// A view inside a tab window.
    TFrameworkTab(int id, QString title, ViewFactory factory);

    /// Null before the window is created and after it is destroyed.
    QWidget* GetSafeWnd() const { return m_window; }
    bool IsEnabled() const { return m_enabled; }
    /// Only a view can be disabled; false for a tab window.
    bool Enable(bool enabled);

private:
    friend class TTabFramework;

    TTabWnd* TabWindow() const;

    int m_id;
    QString m_title;
    ViewFactory m_factory;
    bool m_enabled = true;
    QPointer<QWidget> m_window;
    TFrameworkTab* m_parent = nullptr;
    std::vector<TFrameworkTab*> m_children;
};

/// Fills a frame with one tab window and its views.
class TTabFramework {
public:
    /// Both return the framework's own tab object, or null when the id is taken.
    TFrameworkTab* Add(TFrameworkTab root);
    TFrameworkTab* Add(TFrameworkTab& parent, TFrameworkTab child);

    /// Creates the windows, which the frame owns, and shows the first view. False when a window
    /// cannot be created.
    bool Create(QMainWindow& frame);
    /// Destroys the windows that are still alive and all tab objects.
    void Destroy();

    void SetActiveTab(const TFrameworkTab* tab);
    bool EnableTab(TFrameworkTab* tab, bool enabled) { return tab->Enable(enabled); }

private:
    TFrameworkTab* Insert(TFrameworkTab tab);

    std::map<int, TFrameworkTab> m_tabs;
    TFrameworkTab* m_root = nullptr;
};

extern TTabFramework g_TabFramework;

/// Sends a message to a tab's window, if the tab and its window exist.
template <class Message>
void SendMessage(const TFrameworkTab* tab, const Message& message) {
    if (tab) SendMessage(tab->GetSafeWnd(), message);
}
