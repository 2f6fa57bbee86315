#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractScrollArea>

#include "controls/grid/grid_axis.h"
#include "controls/grid/grid_cell.h"
#include "controls/grid/grid_types.h"
#include "window/timer.h"

class CGridCellEdit;
class CGridTitleTip;
class QMimeData;

/// The table control: cells with merged ranges, in-place editing, selection, clipboard and drag
/// and drop. It starts without rows and columns, editable, and with dragging off.
///
/// Its parent widget hears of the user's changes by two messages:
/// - `GridNotifyInfo` with `TextChanged`, for each cell changed in any way, row by row;
/// - after that `WM_GRID_CELL_EDITED`, only when the change was typed.
/// `IsEditing()` tells the `TextChanged` of a typed edit from that of a paste, drop, cut or Delete.
///
/// Outside the table the setters return false and the getters -1, "", 0 or null. Points and
/// rectangles are in the coordinates of `viewport()`.
class CGridCtrl : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit CGridCtrl(QWidget* parent = nullptr);
    ~CGridCtrl() override;

    // Rows and columns. One of size 0 is hidden; the fixed ones do not scroll.
    int GetRowCount() const { return m_rows.Count(); }
    int GetColumnCount() const { return m_columns.Count(); }
    bool SetRowCount(int count);
    bool SetColumnCount(int count);
    int GetFixedRowCount() const { return m_rows.FixedCount(); }
    int GetFixedColumnCount() const { return m_columns.FixedCount(); }
    bool SetFixedRowCount(int count);
    bool SetFixedColumnCount(int count);
    int GetRowHeight(int row) const { return m_rows.Size(row); }
    int GetColumnWidth(int column) const { return m_columns.Size(column); }
    bool SetRowHeight(int row, int height);
    bool SetColumnWidth(int column, int width);
    /// How many rows the page has filled. The grid only keeps the number.
    int GetUsedRowCount() const { return m_usedRowCount; }
    void SetUsedRowCount(int count) { m_usedRowCount = count; }

    // Cells. The setters do not repaint: call `Refresh` after filling.
    const CGridCell* GetCell(int row, int column) const { return Cell({row, column}); }
    const CGridDefaultCell& GetDefaultCell(bool fixedRow, bool fixedColumn) const;
    std::string GetItemText(int row, int column) const;
    bool SetItemText(int row, int column, std::string text);
    bool SetItemText(int row, int column, int value);
    /// Shows two decimals.
    bool SetItemText(int row, int column, float value);
    bool SetItem(const GridItem& item);
    /// `GridCellState` bits.
    unsigned GetItemState(int row, int column) const;
    bool SetItemState(int row, int column, unsigned state);
    bool SetItemBackColor(int row, int column, Color color);
    /// Makes the cell a `CGridCell` or a `CGridCellNumeric` and keeps all that it holds.
    template <class CellType>
    bool SetCellType(int row, int column) {
        return ReplaceCell({row, column}, std::make_unique<CellType>());
    }
    /// Shows the range's first cell across all of it. A range that does not lie inside the table
    /// changes nothing.
    bool MergeCells(int minRow, int minColumn, int maxRow, int maxColumn);
    /// The cell that is shown in this one's place: itself, unless it is merged into another.
    GridCellId GetMergeOwner(int row, int column) const;
    /// Without a cell, these two mean the whole grid.
    bool IsModified(int row = -1, int column = -1) const;
    void SetModified(bool modified, int row = -1, int column = -1);
    void Refresh() { viewport()->update(); }

    // Geometry and scrolling.
    GridCellId GetTopLeftScrollCell() const;
    GridCellRange GetVisibleScrollRange() const;
    /// The whole range for the owner of merged cells; null outside the table.
    QRect GetCellRect(int row, int column) const;
    QRect GetCellRangeRect(const GridCellRange& range) const;
    /// Gives the owner for a point in merged cells.
    GridCellId CellFromPoint(QPoint point, bool allowFixed = true) const;
    bool IsCellVisible(int row, int column) const;
    void EnsureVisible(int row, int column);

    // Focus cell and selection.
    GridCellId GetFocusCell() const { return m_focusCell; }
    /// Returns the former focus cell.
    GridCellId SetFocusCell(int row, int column);
    void SetSelectedRange(const GridCellRange& range, bool select = true);
    void SelectAllCells();
    /// Leaves no selection and no focus cell.
    void ResetSelectedRange();
    /// The smallest range that holds all selected cells.
    GridCellRange GetSelectedCellRange() const;
    int GetSelectedCount() const { return static_cast<int>(m_selection.size()); }
    bool IsCellSelected(int row, int column) const { return m_selection.contains({row, column}); }

    // Editing.
    void SetEditable(bool editable) { m_editable = editable; }
    void EnableDragAndDrop(bool allowed) { m_dragAndDrop = allowed; }
    bool IsCellEditable(int row, int column) const;
    /// True from the start of an in-place edit until the parent has been told of its end.
    bool IsEditing() const { return m_edit != nullptr; }
    /// Stores what is being typed, if anything.
    void EndEditing();

    // The edit commands. One that cannot be given now does nothing.
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditSelectAll();

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    /// Posted when the left button is released after a press on a cell.
    void Clicked();

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class MouseMode { None, SelectingCells, ReadyToEdit, ReadyToDrag, Dragging };
    /// With the caret at the end the arrow keys move the caret; otherwise they leave the cell.
    enum class EditStart { CaretAtEnd, AllSelected };

    // grid_ctrl.cpp
    bool IsInTable(GridCellId id) const { return m_rows.Has(id.row) && m_columns.Has(id.column); }
    bool IsScrollingCell(GridCellId id) const;
    CGridCell* Cell(GridCellId id) const;
    GridCellRange WholeTable() const { return {0, 0, GetRowCount() - 1, GetColumnCount() - 1}; }
    void SetupDefaultCells();
    bool ResizeTable(int rows, int columns);
    void ForgetCellsOutsideTable();
    bool SetFixedCount(GridAxis& axis, int count);
    void MarkFixed(GridCellId id);
    bool ReplaceCell(GridCellId id, std::unique_ptr<CGridCell> cell);
    void SetStateBits(GridCellId id, unsigned bits, bool on);
    bool NotifyOwner(GridCellId id, GridNotifyCode code);

    // grid_geometry.cpp
    GridCellRange ShownRange(GridCellId id) const;

    // grid_scrolling.cpp
    void SetupScrollBar(QScrollBar* bar, const GridAxis& axis);
    void UpdateScrollBars();

    // grid_drawing.cpp
    GridCellLook LookOf(GridCellId id) const;
    void DrawPane(QPainter& painter, const GridCellRange& pane, const QRect& dirty) const;
    void DrawCell(QPainter& painter, GridCellId id) const;

    // grid_selection.cpp
    void SelectCells(GridCellId id, bool select = true);

    // grid_editing.cpp
    CGridCellEdit* OnEditCell(GridCellId id, EditStart start);
    void OnEndInPlaceEdit(GridCellId id, int key, Qt::KeyboardModifiers modifiers);
    void OnEndEditCell(GridCellId id, const std::string& text);
    bool StoreUserText(GridCellId id, const std::string& text);
    void StartEditByKey(const QKeyEvent& key);

    // grid_keys.cpp
    using Command = void (CGridCtrl::*)();
    static bool IsTab(int key) { return key == Qt::Key_Tab || key == Qt::Key_Backtab; }
    static Command CommandFor(const QKeyEvent& key);
    bool Navigate(int key, Qt::KeyboardModifiers modifiers);
    GridCellId TabTarget(int step) const;
    int ScrollPage(int step);
    void MoveFocusTo(GridCellId id, bool extendSelection);

    // grid_mouse.cpp
    void OnLButtonDown(QPoint point, Qt::KeyboardModifiers modifiers);
    void OnLButtonUp();
    void OnRButtonUp(QPoint point);
    void SetMouseMode(MouseMode mode);
    void ExtendSelectionTo(QPoint point);
    void ScrollTowardsPointer();
    void ShowTitleTip(QPoint point);

    // grid_clipboard.cpp
    std::unique_ptr<QMimeData> CopySelectionToDataSource() const;
    bool PasteText(GridCellId target, const QMimeData* data, bool selectPasted);
    void ClearSelectedText();
    void ReplaceCellText(GridCellId id, const std::string& text);

    // grid_drag.cpp
    void OnBeginDrag();
    void SetDropCell(GridCellId id);

    GridAxis m_rows;
    GridAxis m_columns;
    std::vector<std::vector<std::unique_ptr<CGridCell>>> m_cells;
    CGridDefaultCell m_normalDefault;
    CGridDefaultCell m_fixedDefault;
    int m_usedRowCount = 2;
    bool m_editable = true;
    bool m_dragAndDrop = false;
    bool m_modified = false;

    std::set<GridCellId> m_selection;
    /// What was selected at a press with Ctrl; it stays selected while a range is added.
    std::set<GridCellId> m_previousSelection;
    GridCellId m_focusCell;
    GridCellId m_selectionStart;
    GridCellId m_pressedCell;
    GridCellId m_dropCell;

    MouseMode m_mouseMode = MouseMode::None;
    QPoint m_pressPoint;
    QPoint m_lastMousePoint;
    Timer m_autoScroll;
    /// Wheel movement, times the lines per notch, that has not yet made up a whole line.
    int m_wheelRest = 0;

    CGridCellEdit* m_edit = nullptr;
    /// What an input method is composing for the focus cell before an edit is open.
    QString m_composition;
    CGridTitleTip* m_titleTip;
};
