/*
 * Holds the table itself: its two axes, the cells with their states, and the default looks. The
 * axes decide what lies in the table, `Cell` checks ids against them, and `ResizeTable` keeps the
 * cell array as large as they are. The selection is kept twice, as a bit in each cell and as the
 * set `m_selection`, and `SetItemState` changes both together.
 */
#include "controls/grid/grid_ctrl.h"

#include <algorithm>

#include <QEvent>

#include "base/text.h"
#include "controls/grid/grid_cell_edit.h"
#include "controls/grid/grid_title_tip.h"
#include "window/messaging.h"

CGridCtrl::CGridCtrl(QWidget* parent)
    : QAbstractScrollArea(parent),
      m_autoScroll([this] { ScrollTowardsPointer(); }),
      m_titleTip(new CGridTitleTip(viewport())) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setMouseTracking(true);
    // Qt then does not clear the background, so `paintEvent` must fill every pixel.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    SetupDefaultCells();
    SetupScrollBar(verticalScrollBar(), m_rows);
    SetupScrollBar(horizontalScrollBar(), m_columns);
    UpdateScrollBars();
}

CGridCtrl::~CGridCtrl() {
    // An open edit loses the focus as the window goes, when nobody is left to take its text.
    if (m_edit) m_edit->disconnect(this);
}

void CGridCtrl::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        // Existing rows and columns keep their sizes; only those added later get the new ones.
        SetupDefaultCells();
        Refresh();
    }
}

void CGridCtrl::SetupDefaultCells() {
    const auto color = [this](QPalette::ColorRole role) {
        // The active colours, so the table looks the same when its window is not the active one.
        return palette().color(QPalette::Active, role);
    };
    m_normalDefault.SetFont(font());
    m_normalDefault.SetColors(color(QPalette::Text), color(QPalette::Base));
    m_fixedDefault.SetFont(font());
    m_fixedDefault.SetColors(color(QPalette::Text), color(QPalette::Button));
}

const CGridDefaultCell& CGridCtrl::GetDefaultCell(bool fixedRow, bool fixedColumn) const {
    return fixedRow || fixedColumn ? m_fixedDefault : m_normalDefault;
}

/// False when the parent refuses.
bool CGridCtrl::NotifyOwner(GridCellId id, GridNotifyCode code) {
    const GridNotifyInfo info{code, id.row, id.column};
    // The parent must answer within this call, since `refused` is read right after it.
    SendMessage(parentWidget(), info);
    return !info.refused;
}

bool CGridCtrl::SetRowCount(int count) {
    return ResizeTable(count, GetColumnCount());
}

bool CGridCtrl::SetColumnCount(int count) {
    return ResizeTable(GetRowCount(), count);
}

bool CGridCtrl::ResizeTable(int rows, int columns) {
    if (rows < 0 || columns < 0) return false;
    if (rows == GetRowCount() && columns == GetColumnCount()) return true;

    // With the same columns only added rows need cells: going from 5 to 8 rows starts at row 5.
    // Otherwise every row changes its length.
    const int firstChangedRow = columns == GetColumnCount() ? GetRowCount() : 0;
    // The axes come first, because `MarkFixed` finds a cell only if they contain it.
    m_rows.Resize(rows, m_normalDefault.GetHeight());
    m_columns.Resize(columns, m_fixedDefault.GetWidth());
    m_cells.resize(rows);
    for (int row = firstChangedRow; row < rows; ++row) {
        m_cells[row].resize(columns);
        for (int column = 0; column < columns; ++column) {
            if (m_cells[row][column]) continue;
            m_cells[row][column] = std::make_unique<CGridCell>();
            MarkFixed({row, column});
        }
    }
    ForgetCellsOutsideTable();
    m_titleTip->Hide();
    SetModified(true);
    UpdateScrollBars();
    Refresh();
    return true;
}

void CGridCtrl::ForgetCellsOutsideTable() {
    const auto isGone = [this](GridCellId id) { return !IsInTable(id); };
    std::erase_if(m_selection, isGone);
    std::erase_if(m_previousSelection, isGone);
    for (GridCellId* id : {&m_focusCell, &m_selectionStart, &m_pressedCell, &m_dropCell}) {
        if (isGone(*id)) *id = {};
    }
    if (isGone(m_focusCell)) EndEditing();
}

bool CGridCtrl::SetFixedRowCount(int count) {
    // The table grows to hold the fixed rows but does not shrink here: 3 fixed rows in a table of
    // 1 make 3 rows. For a negative count it stays as it is, and `SetFixedCount` refuses.
    return SetRowCount(std::max(count, GetRowCount())) && SetFixedCount(m_rows, count);
}

bool CGridCtrl::SetFixedColumnCount(int count) {
    return SetColumnCount(std::max(count, GetColumnCount())) && SetFixedCount(m_columns, count);
}

bool CGridCtrl::SetFixedCount(GridAxis& axis, int count) {
    if (count < 0) return false;
    if (count == axis.FixedCount()) return true;
    ResetSelectedRange();
    axis.SetFixedCount(count);
    // Every cell is marked again, since the count may have gone down as well as up.
    WholeTable().ForEach([this](GridCellId id) { MarkFixed(id); });
    UpdateScrollBars();
    return true;
}

/// A cell that becomes fixed, or stops being so, goes back to the default colours.
void CGridCtrl::MarkFixed(GridCellId id) {
    CGridCell& cell = *Cell(id);
    const bool fixed = !IsScrollingCell(id);
    if (fixed != cell.IsFixed()) {
        cell.SetTextColor(std::nullopt);
        cell.SetBackColor(std::nullopt);
    }
    // `kCellFixed` stands for either direction. With one fixed row and one fixed column, cell (0,
    // 3) gets it and `kCellFixedRow`, and cell (0, 0) gets all three bits.
    cell.SetStateBits(kCellFixed, fixed);
    cell.SetStateBits(kCellFixedRow, id.row < GetFixedRowCount());
    cell.SetStateBits(kCellFixedColumn, id.column < GetFixedColumnCount());
}

bool CGridCtrl::SetRowHeight(int row, int height) {
    if (!m_rows.SetSize(row, height)) return false;
    UpdateScrollBars();
    return true;
}

bool CGridCtrl::SetColumnWidth(int column, int width) {
    if (!m_columns.SetSize(column, width)) return false;
    UpdateScrollBars();
    return true;
}

bool CGridCtrl::IsScrollingCell(GridCellId id) const {
    return IsInTable(id) && id.row >= GetFixedRowCount() && id.column >= GetFixedColumnCount();
}

// The grid keeps ownership. The pointer holds until the cell is replaced or cut off by a smaller
// table; growing the table does not move cells.
CGridCell* CGridCtrl::Cell(GridCellId id) const {
    return IsInTable(id) ? m_cells[id.row][id.column].get() : nullptr;
}

bool CGridCtrl::ReplaceCell(GridCellId id, std::unique_ptr<CGridCell> cell) {
    if (!IsInTable(id)) return false;
    // This must precede the move, which destroys the old cell. The state bits come along, so
    // `m_selection` still agrees with them.
    cell->CopyFrom(*Cell(id));
    m_cells[id.row][id.column] = std::move(cell);
    return true;
}

std::string CGridCtrl::GetItemText(int row, int column) const {
    const CGridCell* cell = GetCell(row, column);
    return cell ? cell->GetText() : std::string();
}

bool CGridCtrl::SetItemText(int row, int column, std::string text) {
    CGridCell* cell = Cell({row, column});
    if (!cell) return false;
    cell->SetText(std::move(text));
    SetModified(true, row, column);
    return true;
}

bool CGridCtrl::SetItemText(int row, int column, int value) {
    return SetItemText(row, column, Format("%d", value));
}

bool CGridCtrl::SetItemText(int row, int column, float value) {
    return SetItemText(row, column, Format("%.2f", static_cast<double>(value)));
}

bool CGridCtrl::SetItem(const GridItem& item) {
    CGridCell* cell = Cell({item.row, item.column});
    if (!cell) return false;
    // The state below replaces all bits, so an item state without `kCellModified` leaves the cell
    // unmarked, though the grid still counts as modified.
    SetModified(true, item.row, item.column);
    if (item.text) cell->SetText(*item.text);
    if (item.state) SetItemState(item.row, item.column, *item.state);
    if (item.format) cell->SetFormat(*item.format);
    if (item.backColor) cell->SetBackColor(item.backColor);
    if (item.textColor) cell->SetTextColor(item.textColor);
    if (item.font) cell->SetFont(*item.font);
    if (item.margin) cell->SetMargin(*item.margin);
    return true;
}

unsigned CGridCtrl::GetItemState(int row, int column) const {
    const CGridCell* cell = GetCell(row, column);
    return cell ? cell->GetState() : 0;
}

// `state` replaces all bits; `SetStateBits` changes some and keeps the rest. Setting
// `kCellSelected` on a cell directly would leave `m_selection` behind.
bool CGridCtrl::SetItemState(int row, int column, unsigned state) {
    const GridCellId id{row, column};
    if (!IsInTable(id)) return false;
    Cell(id)->SetState(state);
    if (state & kCellSelected) {
        m_selection.insert(id);
    } else {
        m_selection.erase(id);
    }
    return true;
}

void CGridCtrl::SetStateBits(GridCellId id, unsigned bits, bool on) {
    const unsigned state = GetItemState(id.row, id.column);
    SetItemState(id.row, id.column, on ? state | bits : state & ~bits);
}

bool CGridCtrl::SetItemBackColor(int row, int column, Color color) {
    CGridCell* cell = Cell({row, column});
    if (cell) cell->SetBackColor(color);
    return cell != nullptr;
}

bool CGridCtrl::MergeCells(int minRow, int minColumn, int maxRow, int maxColumn) {
    const GridCellRange range{minRow, minColumn, maxRow, maxColumn};
    if (!range.IsValid() || !IsInTable(range.Last())) return false;
    // Each cell notes the whole range, so the owner can be found from any of them. The covered
    // cells keep their texts.
    range.ForEach([&](GridCellId id) { Cell(id)->SetMergeRange(range); });
    Refresh();
    return true;
}

bool CGridCtrl::IsModified(int row, int column) const {
    return row < 0 || column < 0 ? m_modified : GetItemState(row, column) & kCellModified;
}

// Marking a cell marks the grid too, but clearing one leaves the grid's flag, as others may still
// be modified. Without a cell, true sets only the grid's flag, and false clears every cell as
// well. A cell past the table's end changes nothing.
void CGridCtrl::SetModified(bool modified, int row, int column) {
    if (CGridCell* cell = Cell({row, column})) {
        cell->SetStateBits(kCellModified, modified);
        m_modified |= modified;
    } else if (row < 0 || column < 0) {
        m_modified = modified;
        if (modified) return;
        WholeTable().ForEach([this](GridCellId id) { SetStateBits(id, kCellModified, false); });
    }
}
