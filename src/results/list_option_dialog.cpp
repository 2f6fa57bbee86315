#include "results/list_option_dialog.h"

#include <QLabel>

namespace {

/// Below the experiment, its groups and their animals.
constexpr int kTrackLevel = 3;
constexpr QSize kLeastTreeSize(380, 400);

}  // namespace

CListOptionDlg::CListOptionDlg(const QTreeWidget* trackTree, QWidget* parent)
    : FormDialog("列表选项", "list_options", parent), m_tree(new CTreeCtrlX(this)) {
    setObjectName("listOptionDialog");
    auto* prompt = new QLabel("请选择在列表中显示的实验/动物/轨迹项目", this);
    prompt->setObjectName("promptLabel");
    m_tree->setObjectName("listOptionTree");
    m_tree->setMinimumSize(kLeastTreeSize);
    Form().addRow(prompt);
    Form().addRow(m_tree);
    BuildTree(trackTree);
    connect(m_tree, &QTreeWidget::itemChanged, this, &CListOptionDlg::OnTreeClick);
}

void CListOptionDlg::BuildTree(const QTreeWidget* source) {
    const QTreeWidgetItem* root = source ? source->topLevelItem(0) : nullptr;
    if (!root) return;
    CopyTreeBranch(*root, nullptr);
    m_tree->expandAll();
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

void CListOptionDlg::CopyTreeBranch(const QTreeWidgetItem& source, QTreeWidgetItem* parent) {
    QTreeWidgetItem* copy = m_tree->InsertItem(TreeCtrl::GetItemText(&source), parent);
    copy->setCheckState(0, Qt::Checked);
    for (int i = 0; i < source.childCount(); ++i) CopyTreeBranch(*source.child(i), copy);
}

/// The item's check box was worked, with the mouse or with the space bar.
void CListOptionDlg::OnTreeClick(QTreeWidgetItem* item) {
    const QSignalBlocker onlyThisChange(m_tree);
    m_tree->setCurrentItem(item);
    SetSubtreeCheck(*item, item->checkState(0));
}

void CListOptionDlg::SetSubtreeCheck(QTreeWidgetItem& item, Qt::CheckState state) {
    item.setCheckState(0, state);
    for (int i = 0; i < item.childCount(); ++i) SetSubtreeCheck(*item.child(i), state);
}

void CListOptionDlg::accept() {
    m_checkedTracks.clear();
    if (const QTreeWidgetItem* root = m_tree->topLevelItem(0)) CollectCheckedTracks(*root);
    FormDialog::accept();
}

void CListOptionDlg::CollectCheckedTracks(const QTreeWidgetItem& item) {
    if (TreeCtrl::GetItemLevel(&item) == kTrackLevel && item.checkState(0) == Qt::Checked) {
        m_checkedTracks.push_back(TreeCtrl::GetItemText(&item));
    }
    for (int i = 0; i < item.childCount(); ++i) CollectCheckedTracks(*item.child(i));
}
