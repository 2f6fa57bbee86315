/*
 * Implements a ruler that can be hit, dragged, scaled and drawn, and the list that holds one ruler
 * per name. HitTest yields a handle number that DragHandle understands, or the body, which is
 * meant for Move. The list shares its rulers through counted pointers, while MakeScaledCopy fills
 * a new list with separate objects.
 */
#include "model/ruler.h"

#include <algorithm>

namespace {

constexpr int kEndRadius = 5;
constexpr int kHandleRadius = 3;

}  // namespace

// The delegated copy brings the name and also the selection; SetScaled then replaces the
// coordinates and drops the selection.
CRuler::CRuler(const CRuler& other, float factor) : CRuler(other) {
    SetScaled(other.x1, other.x2, other.y, factor);
}

void CRuler::SetScaled(int left, int right, int height, float factor) {
    x1 = MultiplyCoordinate(left, factor);
    x2 = MultiplyCoordinate(right, factor);
    y = MultiplyCoordinate(height, factor);
    Deselect();
}

std::optional<Hit> CRuler::HitTest(int atX, int atY) const {
    // The label is tested first and wins where it overlaps the left end. With x1 = 100 and y = 80
    // it covers x 100 to 149 and y 82 to 111, the end x 95 to 104 and y 75 to 84, so (102, 83) is
    // the body.
    if (LabelBox().Covers(atX, atY)) return Hit{};
    for (const int end : {kLeftEnd, kRightEnd}) {
        if (Rect::Around({end == kLeftEnd ? x1 : x2, y}, kEndRadius).Covers(atX, atY)) {
            return Hit{end, SizeCursor::WestEast};
        }
    }
    return std::nullopt;
}

void CRuler::Move(int dx, int dy) {
    DragHandle(kLeftEnd, dx);
    DragHandle(kRightEnd, dx);
    // A minimum of kEndRadius keeps the square round each end from reaching above row 0.
    y = std::max(y + dy, kEndRadius);
}

void CRuler::DragHandle(int end, int dx) {
    if (end == kLeftEnd) x1 = std::max(x1 + dx, kEndRadius);
    if (end == kRightEnd) x2 += dx;
}

void CRuler::Draw(DrawingSurface& surface) const {
    surface.DrawLine({kYellow}, {x1, y}, {x2, y});
    surface.DrawLabel(LabelBox(), "Ruler");
    if (!m_selected) return;
    for (const int x : {x1, x2})
        surface.DrawRectangle({kGreen}, Rect::Around({x, y}, kHandleRadius));
}

void CRulerList::Add(const CountedPtr<CRuler>& ruler) {
    if (ruler && !Find(ruler->GetName())) m_rulers.push_back(ruler);
}

void CRulerList::Remove(std::string_view name) {
    // Find gives an empty pointer for an unknown name, and Add stores no empty ones, so nothing is
    // erased then.
    std::erase(m_rulers, Find(name));
}

CountedPtr<CRuler> CRulerList::Find(std::string_view name) const {
    const auto found = std::ranges::find(m_rulers, name, &CRuler::GetName);
    return found == m_rulers.end() ? nullptr : *found;
}

void CRulerList::Select(std::string_view name) {
    // The old selection goes before the lookup, so an unknown name still deselects.
    Deselect();
    if (const CountedPtr<CRuler> ruler = Find(name)) {
        m_selected = ruler;
        m_selected->Select();
    }
}

void CRulerList::Deselect() {
    if (m_selected) m_selected->Deselect();
}

CRulerList CRulerList::MakeScaledCopy(float factor) const {
    CRulerList copy;
    for (const auto& ruler : m_rulers) copy.Add(MakeCounted<CRuler>(*ruler, factor));
    return copy;
}

void CRulerList::DrawAll(DrawingSurface& surface) const {
    for (const auto& ruler : m_rulers) ruler->Draw(surface);
}
