/*
 * Stores colours and fonts by item text and applies them in AdjustItemStyle, when an item's style
 * is prepared. Bold is the exception: it is set in one item's own font, and AdjustItemStyle brings
 * the two together.
 */
#include "controls/look_tree.h"

#include "window/convert.h"

namespace {

QTreeWidgetItem* FindBelow(const QTreeWidgetItem* parent, const QString& text) {
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        if (child->text(0) == text) return child;
        // The text was compared first, so a collapsed item can itself be found, but not what lies
        // below it.
        if (!child->isExpanded()) continue;
        if (QTreeWidgetItem* found = FindBelow(child, text)) return found;
    }
    return nullptr;
}

}  // namespace

void CTreeCtrlX::SetItemLook(const std::string& text, LookState state) {
    const bool running = state == LookState::Running;
    // Bold is set before the early return, so going back to Normal takes it away as well.
    SetItemBold(text, running);
    if (state == LookState::Normal) {
        m_looks.erase(text);
        LooksChanged();
        return;
    }
    QFont look = font();
    look.setItalic(running);
    look.setUnderline(running);
    SetItemColor(text, running ? kRed : kGreen);
    SetItemFont(text, look);
}

LookState CTreeCtrlX::GetItemLook(const std::string& text) const {
    const auto found = m_looks.find(text);
    if (found == m_looks.end()) return LookState::Normal;
    // The state is read back from the colour: a look given kRed by SetItemColor counts as running,
    // and one with only a font as tested.
    return found->second.color == kRed ? LookState::Running : LookState::Tested;
}

void CTreeCtrlX::SetItemColor(const std::string& text, Color color) {
    m_looks[text].color = color;
    LooksChanged();
}

void CTreeCtrlX::SetItemFont(const std::string& text, const QFont& font) {
    m_looks[text].font = font;
    LooksChanged();
}

void CTreeCtrlX::SetItemBold(const std::string& text, bool bold) {
    QTreeWidgetItem* item = FindVisibleItem(text);
    if (!item) return;
    QFont itemFont = font();
    itemFont.setBold(bold);
    item->setFont(0, itemFont);
}

bool CTreeCtrlX::IsItemBold(const std::string& text) const {
    const QTreeWidgetItem* item = FindVisibleItem(text);
    return item && item->font(0).bold();
}

QTreeWidgetItem* CTreeCtrlX::FindVisibleItem(const std::string& text) const {
    return FindBelow(invisibleRootItem(), ToQString(text));
}

void CTreeCtrlX::DeleteAllItems() {
    m_looks.clear();
    clear();
}

void CTreeCtrlX::LooksChanged() {
    // A new font can change row heights, so the items are laid out again; the update covers a
    // change of colour alone.
    scheduleDelayedItemsLayout();
    viewport()->update();
}

void CTreeCtrlX::AdjustItemStyle(QStyleOptionViewItem& option) const {
    const auto found = m_looks.find(ToStdString(option.text));
    if (found == m_looks.end() || option.state.testFlag(QStyle::State_Selected)) return;
    const ItemLook& look = found->second;
    if (look.color) option.palette.setColor(QPalette::Text, ToQColor(*look.color));
    if (look.font) {
        // The stored font replaces the item's own, so its bold must be carried over.
        const bool bold = option.font.bold();
        option.font = *look.font;
        if (bold) option.font.setBold(true);
    }
}
