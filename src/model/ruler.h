#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/counted_ptr.h"
#include "model/drawing_surface.h"

/// A channel's horizontal scale bar from (x1, y) to (x2, y), named after the channel.
class CRuler {
public:
    static constexpr int kLeftEnd = 0;
    static constexpr int kRightEnd = 1;

    CRuler(std::string name, int left, int right, int height)
        : x1(left), x2(right), y(height), m_name(std::move(name)) {}
    /// A copy with its coordinates multiplied by `factor`.
    CRuler(const CRuler& other, float factor);

    const std::string& GetName() const { return m_name; }

    /// Takes the coordinates multiplied by `factor`, and is deselected.
    void SetScaled(int left, int right, int height, float factor);

    /// The label is the body; the handles are `kLeftEnd` and `kRightEnd`.
    std::optional<Hit> HitTest(int atX, int atY) const;
    void Move(int dx, int dy);
    void DragHandle(int end, int dx);

    void Select() { m_selected = true; }
    void Deselect() { m_selected = false; }
    bool IsSelected() const { return m_selected; }

    void Draw(DrawingSurface& surface) const;

    int x1;
    int x2;
    int y;

private:
    Rect LabelBox() const { return {x1, y + 2, x1 + 50, y + 32}; }

    std::string m_name;
    bool m_selected = false;
};

/// The rulers of one display window, each name once, with at most one of them selected.
class CRulerList {
public:
    /// Nothing happens when a ruler of that name is present.
    void Add(const CountedPtr<CRuler>& ruler);
    void Remove(std::string_view name);
    void Clear() { m_rulers.clear(); }

    /// Empty when there is none.
    CountedPtr<CRuler> Find(std::string_view name) const;

    void Select(std::string_view name);
    void Deselect();

    /// A list of copies with their coordinates multiplied by `factor`, none of them selected.
    CRulerList MakeScaledCopy(float factor) const;

    void DrawAll(DrawingSurface& surface) const;

private:
    std::vector<CountedPtr<CRuler>> m_rulers;
    CountedPtr<CRuler> m_selected;
};
