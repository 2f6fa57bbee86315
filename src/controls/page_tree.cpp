#include "controls/page_tree.h"

QTreeWidgetItem* CMyTreeCtrl::InsertPage(std::string_view text, QTreeWidgetItem* parent,
                                         const QIcon& icon, QWidget* page) {
    QTreeWidgetItem* item = InsertItem(text, parent, icon);
    if (page) AddPage(item, page);
    return item;
}

void CMyTreeCtrl::AddPage(const QTreeWidgetItem* item, QWidget* page) {
    RemovePage(item);
    page->hide();
    m_pages[item] = page;
}

QWidget* CMyTreeCtrl::GetPage(const QTreeWidgetItem* item) const {
    const auto found = m_pages.find(item);
    return found == m_pages.end() ? nullptr : found->second.data();
}

void CMyTreeCtrl::RemovePage(const QTreeWidgetItem* item) {
    QWidget* page = GetPage(item);
    m_pages.erase(item);
    delete page;
}

void CMyTreeCtrl::RemovePagesOfBranch(const QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) RemovePagesOfBranch(item->child(i));
    RemovePage(item);
}

void CMyTreeCtrl::DeleteItemWithPages(QTreeWidgetItem* item) {
    RemovePagesOfBranch(item);
    delete item;
}

void CMyTreeCtrl::DeletePages() {
    while (!m_pages.empty()) RemovePage(m_pages.begin()->first);
}

void CMyTreeCtrl::DeleteAll() {
    DeletePages();
    clear();
}
