/*
 * Declares a dialog that shows the program's icon and version.
 */
#pragma once

#include <QDialog>

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent);
};
