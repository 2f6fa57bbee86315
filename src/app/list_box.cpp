#include "app/list_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "controls/painting.h"
#include "window/convert.h"

namespace {

constexpr int kItemHeight = 25;
constexpr QRect kPictureBox(0, 3, 30, 20);
constexpr int kTextIndent = 2;
constexpr int kSelectedTextIndent = 10;

class ItemPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {0, kItemHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect box = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(box, selected ? Qt::black : Qt::white);
        if (selected) painter->fillRect(box.adjusted(0, 1, 0, 0), Qt::blue);
        painter->fillRect(box.left(), box.bottom(), box.width(), 1, ShadowColor());

        const QRect picture = kPictureBox.translated(box.topLeft());
        index.data(Qt::DecorationRole).value<QIcon>().paint(painter, picture);
        const int indent = kPictureBox.width() + (selected ? kSelectedTextIndent : kTextIndent);
        painter->setPen(selected ? Qt::white : Qt::black);
        painter->drawText(box.adjusted(indent, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data().toString());
    }
};

}  // namespace

CListBoxEx::CListBoxEx(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new ItemPainter(this));
}

void CListBoxEx::AddItem(const std::string& text, IconName icon) {
    addItem(new QListWidgetItem(LoadIcon(icon), ToQString(text)));
}

void CListBoxEx::DeleteItem(int index) {
    delete takeItem(index);
    selectionModel()->clear();
}

void CListBoxEx::SetCurrentItem(int index) {
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

int CListBoxEx::GetCurrentItem() const {
    const QModelIndexList selected = selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

std::string CListBoxEx::GetItemText(int index) const {
    return ToStdString(item(index)->text());
}

void CListBoxEx::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex hit = indexAt({0, std::max(event->pos().y(), 0)});
    SetCurrentItem(hit.isValid() ? hit.row() : count() - 1);
}
