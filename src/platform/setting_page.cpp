#include "platform/setting_page.h"

#include "controls/scroll_dialog.h"
#include "controls/shaded_button.h"

namespace {
constexpr int kSpacing = 8;
}

SettingPage::SettingPage(const char* name, QWidget* parent)
    : CMyModelDialog(parent, Use::Page), m_form(new QFormLayout) {
    setObjectName(name);
    auto* scroller = new CScrollDialog;
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins({});
    whole->addWidget(scroller);

    m_form->setSpacing(kSpacing);
    m_column = new QVBoxLayout(&scroller->Content());
    m_column->addLayout(m_form);
    m_column->addStretch();
}

void SettingPage::FillRestWith(QWidget* widget) {
    m_column->addWidget(widget, 1);
}

void SettingPage::AddGuidance(std::string_view text) {
    m_form->addRow(NewTextLabel(text, "guidanceLabel"));
}

QLabel* SettingPage::AddValue(const QString& label, std::string_view value, const char* name) {
    QLabel* field = NewTextLabel(value, name);
    m_form->addRow(label, field);
    return field;
}

void SettingPage::AddNumber(const QString& label, int value, const char* name,
                            std::function<void(int)> onChange, int maximum) {
    m_form->addRow(label, new NumberField(value, name, maximum, std::move(onChange)));
}

QPushButton* SettingPage::AddButton(const QString& text, const char* name,
                                    std::function<void()> onClick) {
    auto* button = new CShadedButton(text, name);
    connect(button, &QPushButton::clicked, this, std::move(onClick));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(button);
    m_form->addRow(row);
    return button;
}
