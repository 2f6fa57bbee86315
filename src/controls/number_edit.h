#pragma once

#include <limits>
#include <optional>

#include <QLineEdit>

/// An edit that takes only a whole number from 0 to its maximum, or nothing.
class WholeNumberEdit : public QLineEdit {
    Q_OBJECT

public:
    /// `name` is the `objectName`.
    WholeNumberEdit(int value, const char* name, QWidget* parent = nullptr,
                    int maximum = std::numeric_limits<int>::max());

    /// Nothing while the edit is empty.
    std::optional<int> Value() const;
    void SetValue(int value);

signals:
    /// The user changed the text to a number. Emptying the edit and `SetValue` give no signal.
    void ValueEdited(int value);
};
