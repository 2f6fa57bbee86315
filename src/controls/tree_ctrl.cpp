#include "controls/tree_ctrl.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "controls/painting.h"
#include "window/convert.h"

namespace {

constexpr int kRowHeight = 20;
constexpr QSize kImageSize(16, 16);

bool HasNextSibling(const QModelIndex& index) {
    return index.siblingAtRow(index.row() + 1).isValid();
}

void DrawExpander(QPainter& painter, QPoint centre, bool expanded) {
    painter.setPen(ShadowColor());
    painter.setBrush(Qt::white);
    painter.drawRect(centre.x() - 4, centre.y() - 4, 8, 8);
    painter.fillRect(centre.x() - 2, centre.y(), 5, 1, Qt::black);
    if (!expanded) painter.fillRect(centre.x(), centre.y() - 2, 1, 5, Qt::black);
}

}  // namespace

class TreeCtrl::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(TreeCtrl* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index).expandedTo({0, kRowHeight});
    }

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        m_tree->AdjustItemStyle(*option);
    }

private:
    TreeCtrl* m_tree;
};

TreeCtrl::TreeCtrl(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setIconSize(kImageSize);
    setUniformRowHeights(true);
    setEditTriggers(SelectedClicked);
    setItemDelegate(new Delegate(this));
    // Long names differ at their ends, so they scroll and are never cut short.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

TreeCtrl::~TreeCtrl() {
    // The owner is half destroyed by now and must not hear of the items going.
    blockSignals(true);
}

QTreeWidgetItem* TreeCtrl::InsertItem(std::string_view text, QTreeWidgetItem* parent,
                                      const QIcon& icon) {
    auto* item = new QTreeWidgetItem(QStringList(ToQString(text)));
    if (!icon.isNull()) item->setIcon(0, icon);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    (parent ? parent : invisibleRootItem())->addChild(item);
    return item;
}

std::string TreeCtrl::GetItemText(const QTreeWidgetItem* item) {
    return ToStdString(item->text(0));
}

int TreeCtrl::GetItemLevel(const QTreeWidgetItem* item) {
    return item->parent() ? GetItemLevel(item->parent()) + 1 : 0;
}

QTreeWidgetItem* TreeCtrl::FindChildItem(const QTreeWidgetItem* item, std::string_view text) {
    for (int i = 0; i < item->childCount(); ++i) {
        if (GetItemText(item->child(i)) == text) return item->child(i);
    }
    return nullptr;
}

void TreeCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) QTreeWidget::mousePressEvent(event);
}

void TreeCtrl::mouseMoveEvent(QMouseEvent* event) {
    if (!event->buttons().testFlag(Qt::RightButton)) QTreeWidget::mouseMoveEvent(event);
}

void TreeCtrl::contextMenuEvent(QContextMenuEvent* event) {
    if (QTreeWidgetItem* item = itemAt(event->pos())) {
        emit ItemRightClicked(item, event->globalPos());
    }
}

void TreeCtrl::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
    const QBrush dots(ShadowColor(), Qt::Dense4Pattern);
    const QPoint joint(rect.right() - indentation() / 2, rect.center().y());
    const int bottom = HasNextSibling(index) ? rect.bottom() : joint.y();
    painter->save();
    painter->fillRect(rect, palette().base());
    painter->fillRect(QRect(QPoint(joint.x(), rect.top()), QPoint(joint.x(), bottom)), dots);
    painter->fillRect(QRect(joint, QPoint(rect.right(), joint.y())), dots);
    int x = joint.x();
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent()) {
        x -= indentation();
        if (HasNextSibling(above)) painter->fillRect(x, rect.top(), 1, rect.height(), dots);
    }
    if (model()->hasChildren(index)) DrawExpander(*painter, joint, isExpanded(index));
    painter->restore();
}
