#pragma once

#include <QDialog>

/// A white dialog: a window of its own, or a page inside its parent that no key closes.
class CMyModelDialog : public QDialog {
public:
    enum class Use { Window, Page };

    explicit CMyModelDialog(QWidget* parent = nullptr, Use use = Use::Window);

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
