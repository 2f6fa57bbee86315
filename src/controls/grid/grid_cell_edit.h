#pragma once

#include <QLineEdit>

/// The edit window that lies over a cell while the user types. It widens with its text.
class CGridCellEdit : public QLineEdit {
    Q_OBJECT

public:
    CGridCellEdit(QWidget* parent, const QString& text, bool digitsOnly, bool arrowsEndEdit);

    /// Emits `Ended`, unless that has been done already.
    void EndEdit(int key = 0, Qt::KeyboardModifiers modifiers = {});

signals:
    /// `key` is the one that ended the edit; 0 when none did.
    void Ended(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool EndsEdit(const QKeyEvent& key) const;
    void WidenToFit();

    QString m_initialText;
    bool m_arrowsEndEdit;
    bool m_ended = false;
};
