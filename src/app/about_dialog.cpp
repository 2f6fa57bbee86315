/*
 * Builds a small box with the program's icon, its version and one button that closes it. The
 * layout gives the dialog its size and becomes the owner's link to the labels.
 */
#include "app/about_dialog.h"

#include <QHBoxLayout>
#include <QLabel>

#include "controls/shaded_button.h"
#include "window/icons.h"

namespace {
constexpr int kIconSide = 32;
constexpr int kSpacing = 20;
}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("关于 Korvintal");
    auto* icon = new QLabel;
    icon->setObjectName("aboutIcon");
    icon->setPixmap(LoadIcon("application").pixmap(kIconSide));
    auto* version = new QLabel("Korvintal Version " KORVINTAL_VERSION);
    version->setObjectName("versionLabel");
    auto* ok = new CShadedButton("确定", "okButton", this);
    // The Enter key then closes the box too.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QHBoxLayout(this);
    // The dialog keeps to the size its contents ask for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(kSpacing, kSpacing, kSpacing, kSpacing);
    layout->setSpacing(kSpacing);
    // The labels were made without a parent; adding them to the dialog's layout makes the dialog
    // own and delete them.
    layout->addWidget(icon);
    layout->addWidget(version);
    layout->addWidget(ok);
}
