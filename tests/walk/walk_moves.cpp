/*
 * Turns single user actions into named steps: running a command, changing the page, pressing a
 * button, filling an edit, choosing from a list or working on a tree item. Each of these looks for
 * its widget or window first and does nothing if it is hidden or missing, so callers need not
 * check. A purpose is moved into the step, where the answers to menus and dialogs read it.
 */
#include <QComboBox>
#include <QMainWindow>
#include <QTreeWidget>

#include "walk.h"

// Several widgets may share a name, and the first visible one counts. Null if there is none.
QWidget* Shown(const QWidget& area, const char* name) {
    for (QWidget* widget : area.findChildren<QWidget*>(name)) {
        if (widget->isVisible()) return widget;
    }
    return nullptr;
}

// Includes the items under collapsed parents. The tree keeps ownership.
std::vector<QTreeWidgetItem*> ItemsOf(QTreeWidget& tree) {
    std::vector<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator item(&tree); *item; ++item) items.push_back(*item);
    return items;
}

// The callback and the mouse events may hide or delete the widget, so it is tested anew before
// each later event, pointer first.
void DragWhileShown(QWidget& widget, QPoint from, QPoint to, const std::function<void()>& halfWay) {
    const QPointer<QWidget> alive(&widget);
    const auto isShown = [&] { return alive && widget.isVisible(); };
    PressMouse(widget, from);
    if (isShown()) MoveMouse(widget, (from + to) / 2, Qt::LeftButton);
    if (halfWay) halfWay();
    if (isShown()) MoveMouse(widget, to, Qt::LeftButton);
    if (isShown()) ReleaseMouse(widget, to);
}

void Walk::Command(const char* name, Purpose purpose) {
    if (!m_app.Frame().isVisible()) return;
    Step(
        name, [&] { m_app.RunCommand(name); }, std::move(purpose));
}

// May fail to arrive, so callers that need the page look again at whether it is visible.
void Walk::GoTo(PageIndex page) {
    // Indexed by PageIndex, so the order has to follow that enumeration.
    constexpr const char* kCommands[] = {"designPageCommand", "platformPageCommand",
                                         "acquisitionPageCommand", "dataPageCommand"};
    if (!m_app.Frame().isVisible() || m_app.Page(page).isVisible()) return;
    if (m_dice.Percent(20)) return Command(kCommands[page], {});
    Step("tab " + std::to_string(page), [&] { m_app.ClickTab(page); });
}

void Walk::Press(QWidget& area, const char* button, Purpose purpose) {
    QWidget* widget = Shown(area, button);
    if (!widget || !widget->isEnabled()) return;
    Step(
        std::string("press ") + button, [&] { Click(*widget); }, std::move(purpose));
}

void Walk::Fill(QWidget& area, const char* edit, const std::string& text) {
    QWidget* widget = Shown(area, edit);
    if (!widget || !widget->isEnabled()) return;
    Step(std::string("fill ") + edit + ": " + text, [&] {
        Click(*widget);
        // Selects the old text, so that the new one replaces it.
        PressKey(*widget, Qt::Key_A, Qt::ControlModifier);
        Enter(*widget, text);
    });
}

// The script runs later, hence the copy of the text. Of the edit's name just the pointer is
// copied, so it should be a literal.
Walk::Script Walk::Filling(const char* edit, std::string text) {
    return [this, edit, text](QDialog& dialog) {
        Fill(dialog, edit, text);
        Press(dialog, "okButton");
    };
}

void Walk::Choose(QWidget& area, const char* list, int index, Purpose purpose) {
    auto* box = qobject_cast<QComboBox*>(Shown(area, list));
    // An empty list is passed over too, as index 0 already reaches its count.
    if (!box || index >= box->count()) return;
    const auto choose = [&] {
        box->showPopup();
        QAbstractItemView& view = *box->view();
        view.setCurrentIndex(box->model()->index(index, 0));
        // The key in the open list makes the choice as a user would, where setting the index on
        // the box would bypass the pop-up.
        PressKey(view, Qt::Key_Return);
    };
    Step("choose " + ToStdString(box->itemText(index)), choose, std::move(purpose));
}

void Walk::Select(QTreeWidgetItem* item) {
    if (!item || !item->treeWidget()->isVisible() || item->isSelected()) return;
    Step("select " + ToStdString(item->text(0)),
         [&] { Click(*item->treeWidget(), PointOf(*item)); });
}

// The right click opens the menu, PickItem takes the entry that the purpose names, and WorkDialog
// runs its script.
void Walk::ChooseOn(QTreeWidgetItem* item, Purpose purpose) {
    if (!item || !item->treeWidget()->isVisible()) return;
    const auto rightClick = [&] { RightClick(*item->treeWidget(), PointOf(*item)); };
    Step("right-click " + ToStdString(item->text(0)), rightClick, std::move(purpose));
}

// One counter serves all stems, so numbered names do not repeat: "实验1" may be followed by "组2".
std::string Walk::NewName(const std::string& stem) {
    return m_dice.Percent(25) ? m_dice.OddText() : stem + std::to_string(++m_names);
}
