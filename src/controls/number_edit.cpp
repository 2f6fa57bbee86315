#include "controls/number_edit.h"

#include <algorithm>

#include <QValidator>

namespace {

/// Qt's own validator lets signs, group separators and some numbers out of range through.
class WholeNumberValidator : public QValidator {
public:
    WholeNumberValidator(int maximum, QObject* parent) : QValidator(parent), m_maximum(maximum) {}

    State validate(QString& text, int&) const override {
        if (text.isEmpty()) return Acceptable;
        const bool digits = std::ranges::all_of(text, [](QChar c) { return c >= '0' && c <= '9'; });
        bool fits = false;
        const int value = text.toInt(&fits);
        return digits && fits && value <= m_maximum ? Acceptable : Invalid;
    }

private:
    int m_maximum;
};

}  // namespace

WholeNumberEdit::WholeNumberEdit(int value, const char* name, QWidget* parent, int maximum)
    : QLineEdit(parent) {
    setObjectName(name);
    setValidator(new WholeNumberValidator(maximum, this));
    SetValue(value);
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (const auto edited = Value()) emit ValueEdited(*edited);
    });
}

std::optional<int> WholeNumberEdit::Value() const {
    if (text().isEmpty() || !hasAcceptableInput()) return std::nullopt;
    return text().toInt();
}

void WholeNumberEdit::SetValue(int value) {
    setText(QString::number(value));
}
