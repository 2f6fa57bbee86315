#pragma once

#include <limits>

#include <QBoxLayout>
#include <QFormLayout>

#include "controls/model_dialog.h"
#include "platform/setting_controls.h"
#include "window/messaging.h"

/// The page of one item of the settings tree: a form that scrolls when its area is too small.
/// Its parent is the platform page. Each `name` is an `objectName`.
class SettingPage : public CMyModelDialog {
protected:
    SettingPage(const char* name, QWidget* parent);

    template <class Message>
    void Send(const Message& message) {
        SendMessage(parent(), message);
    }

    QFormLayout& Form() { return *m_form; }
    /// Gives the widget the height that the form leaves over.
    void FillRestWith(QWidget* widget);

    /// A paragraph of the page's whole width.
    void AddGuidance(std::string_view text);
    /// A labelled value that cannot be edited.
    QLabel* AddValue(const QString& label, std::string_view value, const char* name);
    void AddNumber(const QString& label, int value, const char* name,
                   std::function<void(int)> onChange,
                   int maximum = std::numeric_limits<int>::max());
    QPushButton* AddButton(const QString& text, const char* name, std::function<void()> onClick);

private:
    QVBoxLayout* m_column;
    QFormLayout* m_form;
};
