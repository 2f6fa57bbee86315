/*
 * Toggles a tree item by clicking 8 pixels into its row, where the check box is.
 */
#pragma once

#include <QTreeWidget>

#include "support/ui/input.h"

inline void ClickCheckBox(QTreeWidget& tree, const char* text) {
    const QRect row = tree.visualItemRect(&FindItem(tree, text));
    Click(tree, QPoint(row.left() + 8, row.center().y()));
}
