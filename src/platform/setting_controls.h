#pragma once

#include <functional>
#include <string_view>

#include <QComboBox>
#include <QLabel>
#include <QSlider>

#include "controls/number_edit.h"

// The controls of the setting pages. Each `name` is an `objectName`. None reacts to the wheel,
// which is for scrolling the page.

/// Plain text that wraps.
QLabel* NewTextLabel(std::string_view text, const QString& name);

/// A slider from 0 with its value beside it, in the label named `name` + "Value".
/// Only dragging the thumb changes the value.
class DragSlider : public QWidget {
public:
    DragSlider(int value, int maximum, const QString& name, std::function<void(int)> onDrag);
};

/// A number that is reported as it is typed. Left empty, it shows the value in force again.
class NumberField : public WholeNumberEdit {
public:
    NumberField(int value, const char* name, int maximum, std::function<void(int)> onChange);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Finish();
    void Report(int value);

    int m_reported;
    std::function<void(int)> m_onChange;
};

class DropList : public QComboBox {
public:
    explicit DropList(const char* name);

protected:
    void wheelEvent(QWheelEvent* event) override;
};
