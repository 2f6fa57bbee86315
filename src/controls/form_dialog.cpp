/*
 * Lays out a form above a row of buttons. The caller fills the form between construction and the
 * first showing, when `setVisible` adds the buttons. Their clicks end in `accept` or `reject`, and
 * so in the result of `DoModal`.
 */
#include "controls/form_dialog.h"

#include "controls/shaded_button.h"

namespace {
constexpr int kLeastWidth = 300;
constexpr int kSpacing = 12;
}  // namespace

FormDialog::FormDialog(const QString& title, IconName icon, QWidget* parent)
    : QDialog(parent), m_form(new QFormLayout), m_buttons(new QHBoxLayout) {
    setWindowTitle(title);
    setWindowIcon(LoadIcon(icon));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(kSpacing);
    // Across a vertical layout, a strut sets a least width.
    layout->addStrut(kLeastWidth);
    layout->addLayout(m_form, 1);
    layout->addLayout(m_buttons);
}

void FormDialog::setVisible(bool visible) {
    // Added last, the buttons follow the fields in the tab order.
    if (visible && m_buttons->count() == 0) AddButtons();
    QDialog::setVisible(visible);
}

void FormDialog::AddButtons() {
    auto* ok = new CShadedButton("确定", "okButton", this);
    auto* cancel = new CShadedButton("取消", "cancelButton", this);
    ok->setDefault(true);
    // `accept` is virtual, so an override in a derived dialog gets the click.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_buttons->addStretch();
    m_buttons->addWidget(ok);
    m_buttons->addWidget(cancel);
}
