#pragma once

#include <optional>
#include <string>

#include <QColor>
#include <QFont>

#include "controls/grid/grid_types.h"

/// Everything that decides how a cell's text is shown.
struct GridCellLook {
    GridTextFormat format;
    QColor textColor;
    QColor backColor;
    QFont font;
    /// Pixels left free on both sides of a text that is not centred.
    int margin = 0;
};

/// The look of the cells that have none of their own, and the size of new rows and columns.
class CGridDefaultCell {
public:
    /// Measures the size and the margin from the font.
    void SetFont(const QFont& font);
    void SetColors(const QColor& text, const QColor& back);

    const GridCellLook& GetLook() const { return m_look; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

private:
    GridCellLook m_look;
    int m_width = 0;
    int m_height = 0;
};

/// What the grid notes in every cell: its state bits and the merged range that it belongs to.
class CGridCellBase {
public:
    unsigned GetState() const { return m_state; }
    void SetState(unsigned state) { m_state = state; }
    void SetStateBits(unsigned bits, bool on) { m_state = on ? m_state | bits : m_state & ~bits; }

    bool IsFocused() const { return m_state & kCellFocused; }
    bool IsSelected() const { return m_state & kCellSelected; }
    bool IsDropHighlighted() const { return m_state & kCellDropHighlighted; }
    bool IsReadOnly() const { return m_state & kCellReadOnly; }
    bool IsFixed() const { return m_state & kCellFixed; }
    bool IsFixedRow() const { return m_state & kCellFixedRow; }
    bool IsFixedColumn() const { return m_state & kCellFixedColumn; }
    bool IsModified() const { return m_state & kCellModified; }

    /// Not valid for a cell that stands alone. The range's first cell owns it and is shown for all.
    const GridCellRange& GetMergeRange() const { return m_mergeRange; }
    void SetMergeRange(const GridCellRange& range) { m_mergeRange = range; }

protected:
    ~CGridCellBase() = default;

private:
    unsigned m_state = 0;
    GridCellRange m_mergeRange;
};

/// A cell with a text. Each part of its look is the default cell's until it is set.
class CGridCell : public CGridCellBase {
public:
    virtual ~CGridCell() = default;

    /// Takes over everything but the other cell's type.
    void CopyFrom(const CGridCell& other) { *this = other; }

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }

    void SetFormat(GridTextFormat format) { m_format = format; }
    void SetTextColor(std::optional<Color> color) { m_textColor = color; }
    void SetBackColor(std::optional<Color> color) { m_backColor = color; }
    void SetFont(const QFont& font) { m_font = font; }
    void SetMargin(int pixels) { m_margin = pixels; }
    GridCellLook GetLook(const CGridDefaultCell& defaults) const;

    virtual bool TakesDigitsOnly() const { return false; }

private:
    std::string m_text;
    std::optional<GridTextFormat> m_format;
    std::optional<Color> m_textColor;
    std::optional<Color> m_backColor;
    std::optional<QFont> m_font;
    std::optional<int> m_margin;
};

/// A cell into which only digits can be typed. What is pasted or dropped onto it is not checked.
class CGridCellNumeric : public CGridCell {
public:
    bool TakesDigitsOnly() const override { return true; }
};
