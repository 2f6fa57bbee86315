#pragma once

#include <string>
#include <vector>

#include "controls/form_dialog.h"
#include "controls/look_tree.h"

/// Lets the user tick the track events that the results grid is to list.
class CListOptionDlg : public FormDialog {
public:
    /// Shows a copy of the tree of track events with everything ticked; null gives an empty tree.
    CListOptionDlg(const QTreeWidget* trackTree, QWidget* parent);

    /// The names that were ticked when the dialog closed with OK.
    std::vector<std::string> GetCheckedTracks() const { return m_checkedTracks; }

    void accept() override;

private:
    void BuildTree(const QTreeWidget* source);
    void CopyTreeBranch(const QTreeWidgetItem& source, QTreeWidgetItem* parent);
    void OnTreeClick(QTreeWidgetItem* item);
    static void SetSubtreeCheck(QTreeWidgetItem& item, Qt::CheckState state);
    void CollectCheckedTracks(const QTreeWidgetItem& item);

    CTreeCtrlX* m_tree;
    std::vector<std::string> m_checkedTracks;
};
