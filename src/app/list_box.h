#pragma once

#include <string>

#include <QListWidget>

#include "window/icons.h"

/// A list of texts, each with a picture. The current item is the selected one.
class CListBoxEx : public QListWidget {
public:
    explicit CListBoxEx(QWidget* parent = nullptr);

    void AddItem(const std::string& text, IconName icon);
    /// Afterwards no item is current.
    void DeleteItem(int index);
    void SetCurrentItem(int index);
    /// -1 for none.
    int GetCurrentItem() const;
    std::string GetItemText(int index) const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
