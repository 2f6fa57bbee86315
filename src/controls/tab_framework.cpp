#include "controls/tab_framework.h"

#include <utility>

#include <QMainWindow>

#include "controls/tab_wnd.h"

TTabFramework g_TabFramework;

TFrameworkTab::TFrameworkTab(int id, QString title, ViewFactory factory)
    : m_id(id), m_title(std::move(title)), m_factory(std::move(factory)) {}

TTabWnd* TFrameworkTab::TabWindow() const {
    return m_parent ? dynamic_cast<TTabWnd*>(m_parent->GetSafeWnd()) : nullptr;
}

bool TFrameworkTab::Enable(bool enabled) {
    if (!m_parent) return false;
    m_enabled = enabled;
    if (TTabWnd* tabs = TabWindow()) tabs->EnableView(m_window, enabled);
    return true;
}

TFrameworkTab* TTabFramework::Insert(TFrameworkTab tab) {
    const int id = tab.m_id;
    const auto [place, added] = m_tabs.try_emplace(id, std::move(tab));
    return added ? &place->second : nullptr;
}

TFrameworkTab* TTabFramework::Add(TFrameworkTab root) {
    TFrameworkTab* added = Insert(std::move(root));
    if (added) m_root = added;
    return added;
}

TFrameworkTab* TTabFramework::Add(TFrameworkTab& parent, TFrameworkTab child) {
    TFrameworkTab* added = Insert(std::move(child));
    if (!added) return nullptr;
    added->m_parent = &parent;
    parent.m_children.push_back(added);
    return added;
}

bool TTabFramework::Create(QMainWindow& frame) {
    if (!m_root) return false;
    auto* tabs = new TTabWnd(&frame);
    m_root->m_window = tabs;
    frame.setCentralWidget(tabs);
    for (TFrameworkTab* child : m_root->m_children) {
        child->m_window = child->m_factory(tabs);
        if (!child->m_window) return false;
        tabs->AddView(child->m_title, child->m_window);
        tabs->EnableView(child->m_window, child->m_enabled);
    }
    tabs->SetActiveTab(0);
    return true;
}

void TTabFramework::Destroy() {
    if (m_root) delete m_root->GetSafeWnd();
    m_root = nullptr;
    m_tabs.clear();
}

void TTabFramework::SetActiveTab(const TFrameworkTab* tab) {
    if (TTabWnd* tabs = tab->TabWindow()) tabs->SetActiveTab(tabs->IndexOf(tab->GetSafeWnd()));
}
