#pragma once

#include <map>
#include <optional>

#include "base/color.h"
#include "controls/tree_ctrl.h"

/// Normal is black, running red, bold, italic and underlined, tested green.
enum class LookState { Normal, Running, Tested };

/// A tree whose items can have their own colour and font. A look belongs to a text, not to an item:
/// it applies to every item with that text until it is removed.
class CTreeCtrlX : public TreeCtrl {
public:
    using TreeCtrl::TreeCtrl;

    void SetItemLook(const std::string& text, LookState state);
    LookState GetItemLook(const std::string& text) const;

    void SetItemColor(const std::string& text, Color color);
    void SetItemFont(const std::string& text, const QFont& font);
    /// Bold belongs to the item that `FindVisibleItem` gives.
    void SetItemBold(const std::string& text, bool bold);
    bool IsItemBold(const std::string& text) const;

    /// The first item with that text outside collapsed branches, or null.
    QTreeWidgetItem* FindVisibleItem(const std::string& text) const;

    /// Removes the looks too.
    void DeleteAllItems();

protected:
    void AdjustItemStyle(QStyleOptionViewItem& option) const override;

private:
    /// What is absent stays the tree's own.
    struct ItemLook {
        std::optional<Color> color;
        std::optional<QFont> font;
    };

    void LooksChanged();

    std::map<std::string, ItemLook> m_looks;
};
