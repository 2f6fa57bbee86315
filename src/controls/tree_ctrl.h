#pragma once

#include <string>
#include <string_view>

#include <QTreeWidget>

/// What the application's trees have in common: one column with buttons and lines, and labels that
/// spring back after an edit.
class TreeCtrl : public QTreeWidget {
    Q_OBJECT

public:
    explicit TreeCtrl(QWidget* parent = nullptr);
    ~TreeCtrl() override;

    /// Inserts an item last under `parent`, or at the top level when that is null.
    QTreeWidgetItem* InsertItem(std::string_view text, QTreeWidgetItem* parent,
                                const QIcon& icon = {});

    static std::string GetItemText(const QTreeWidgetItem* item);
    /// 0 for a top-level item, 1 for its children, and so on.
    static int GetItemLevel(const QTreeWidgetItem* item);
    /// The first direct child with exactly that text, or null.
    static QTreeWidgetItem* FindChildItem(const QTreeWidgetItem* item, std::string_view text);

signals:
    /// The current item stays where it is. Empty space gives no signal.
    void ItemRightClicked(QTreeWidgetItem* item, QPoint screenPos);

protected:
    /// Lets a subclass change how an item is drawn.
    virtual void AdjustItemStyle(QStyleOptionViewItem&) const {}

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;

private:
    class Delegate;
};
