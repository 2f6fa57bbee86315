#include "controls/grid/grid_cell_edit.h"

#include <algorithm>
#include <utility>

#include <QKeyEvent>
#include <QValidator>

namespace {

/// What the frame and the caret take from the edit's width.
constexpr int kFrameWidth = 4;

/// Lets no character but a digit in. Others that the cell already held can still be removed.
class DigitsValidator : public QValidator {
public:
    DigitsValidator(const QString& initialText, QObject* parent)
        : QValidator(parent), m_tolerated(WithoutDigits(initialText)) {}

    State validate(QString& text, int&) const override {
        return m_tolerated.contains(WithoutDigits(text)) ? Acceptable : Invalid;
    }

private:
    static QString WithoutDigits(QString text) {
        return text.removeIf([](QChar c) { return c >= u'0' && c <= u'9'; });
    }

    QString m_tolerated;
};

}  // namespace

CGridCellEdit::CGridCellEdit(QWidget* parent, const QString& text, bool digitsOnly,
                             bool arrowsEndEdit)
    : QLineEdit(text, parent), m_initialText(text), m_arrowsEndEdit(arrowsEndEdit) {
    setObjectName("gridCellEdit");
    if (digitsOnly) setValidator(new DigitsValidator(text, this));
    connect(this, &QLineEdit::textEdited, this, &CGridCellEdit::WidenToFit);
}

void CGridCellEdit::EndEdit(int key, Qt::KeyboardModifiers modifiers) {
    if (std::exchange(m_ended, true)) return;
    if (key == Qt::Key_Escape) setText(m_initialText);
    emit Ended(key, modifiers);
}

bool CGridCellEdit::event(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QLineEdit::event(event);
    const auto& key = static_cast<QKeyEvent&>(*event);
    if (EndsEdit(key)) {
        EndEdit(key.key(), key.modifiers());
    } else {
        QLineEdit::event(event);
    }
    // A key that the edit has no use for must not move the grid's focus cell from under it.
    event->accept();
    return true;
}

bool CGridCellEdit::EndsEdit(const QKeyEvent& key) const {
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape: return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: return m_arrowsEndEdit || (key.modifiers() & Qt::ControlModifier);
        default: return false;
    }
}

void CGridCellEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A menu only borrows the focus, and its Cut, Copy and Paste are meant for this edit.
    const bool toMenu =
        event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason;
    if (!toMenu) EndEdit();
}

void CGridCellEdit::WidenToFit() {
    const int needed = fontMetrics().horizontalAdvance(text() + "  ") + kFrameWidth;
    resize(std::max(width(), std::min(needed, parentWidget()->width() - x())), height());
}
