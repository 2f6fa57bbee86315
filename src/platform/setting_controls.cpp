#include "platform/setting_controls.h"

#include <QHBoxLayout>
#include <QWheelEvent>

#include "model/experiment_flags.h"
#include "window/convert.h"

namespace {

class WheellessSlider : public QSlider {
public:
    WheellessSlider() : QSlider(Qt::Horizontal) {}

protected:
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

}  // namespace

QLabel* NewTextLabel(std::string_view text, const QString& name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(ToQString(text));
    return label;
}

DragSlider::DragSlider(int value, int maximum, const QString& name,
                       std::function<void(int)> onDrag) {
    auto* slider = new WheellessSlider;
    slider->setObjectName(name);
    slider->setRange(0, maximum);
    slider->setValue(value);

    QLabel* label = NewTextLabel(std::to_string(value), name + "Value");
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance("0000"));
    connect(slider, &QSlider::sliderMoved, this, [label, onDrag = std::move(onDrag)](int position) {
        label->setNum(position);
        onDrag(position);
    });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->addWidget(slider, 1);
    row->addWidget(label);
}

NumberField::NumberField(int value, const char* name, int maximum,
                         std::function<void(int)> onChange)
    : WholeNumberEdit(value, name, nullptr, maximum),
      m_reported(value),
      m_onChange(std::move(onChange)) {
    // A running test obeys every value at once, and the "9" on the way to "900" would end it.
    connect(this, &WholeNumberEdit::ValueEdited, this, [this](int edited) {
        if (!g_bTestRunning) Report(edited);
    });
    connect(this, &QLineEdit::returnPressed, this, &NumberField::Finish);
}

void NumberField::focusOutEvent(QFocusEvent* event) {
    WholeNumberEdit::focusOutEvent(event);
    // The typing is only interrupted when a box, a menu or another program takes the focus.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Finish();
}

void NumberField::Finish() {
    const std::optional<int> value = Value();
    if (!value) {
        SetValue(m_reported);
    } else if (*value != m_reported) {
        Report(*value);
    }
}

void NumberField::Report(int value) {
    m_reported = value;
    m_onChange(value);
}

DropList::DropList(const char* name) {
    setObjectName(name);
    // A long entry must not widen the page.
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(4);
}

void DropList::wheelEvent(QWheelEvent* event) {
    event->ignore();
}
