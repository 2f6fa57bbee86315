#pragma once

#include <map>

#include <QPointer>

#include "controls/tree_ctrl.h"

/// A tree whose items each own a page. Where the pages are shown is the caller's business; a page
/// may have a Qt parent as well.
class CMyTreeCtrl : public TreeCtrl {
public:
    using TreeCtrl::TreeCtrl;
    ~CMyTreeCtrl() override { DeletePages(); }

    /// Inserts an item as `InsertItem` does and binds the page, if there is one, to it.
    QTreeWidgetItem* InsertPage(std::string_view text, QTreeWidgetItem* parent, const QIcon& icon,
                                QWidget* page);
    /// Hides the page and binds it to the item, in place of any other.
    void AddPage(const QTreeWidgetItem* item, QWidget* page);
    QWidget* GetPage(const QTreeWidgetItem* item) const;
    void RemovePage(const QTreeWidgetItem* item);

    /// Deletes the item and everything below it, each with its page.
    void DeleteItemWithPages(QTreeWidgetItem* item);
    void DeleteAll();

private:
    void RemovePagesOfBranch(const QTreeWidgetItem* item);
    void DeletePages();

    std::map<const QTreeWidgetItem*, QPointer<QWidget>> m_pages;
};
