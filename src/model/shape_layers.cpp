/*
 * Groups shapes into named layers and keeps one selection across them all. Layers appear with
 * their first shape and vanish when Remove takes their last. The shapes are shared through counted
 * pointers, so a change made elsewhere shows in the next DrawAll.
 */
#include "model/shape_layers.h"

#include <algorithm>

void CShapeLayers::Add(const std::string& layer, const CountedPtr<CShape>& shape) {
    // Refusing empty pointers here lets the loops below dereference each entry unchecked.
    if (shape) m_layers[layer].push_back(shape);
}

void CShapeLayers::Remove(const std::string& layer, const CountedPtr<CShape>& shape) {
    const auto found = m_layers.find(layer);
    if (found == m_layers.end()) return;
    auto& shapes = found->second;
    if (const auto entry = std::ranges::find(shapes, shape); entry != shapes.end()) {
        shapes.erase(entry);
    }
    // Erasing the layer also destroys the vector behind shapes, so this must come last.
    if (shapes.empty()) m_layers.erase(found);
}

CountedPtr<CShape> CShapeLayers::Find(const std::string& layer, const std::string& name) const {
    const auto found = m_layers.find(layer);
    if (found == m_layers.end()) return nullptr;
    for (const auto& shape : found->second) {
        if (shape->GetName() == name) return shape;
    }
    return nullptr;
}

void CShapeLayers::Select(const CountedPtr<CShape>& shape) {
    // An empty pointer matches no entry and so deselects every shape.
    m_selected = shape;
    for (const auto& [layer, shapes] : m_layers) {
        for (const auto& each : shapes) each->Select(each == m_selected);
    }
}

void CShapeLayers::DeselectCurrent() {
    if (m_selected) m_selected->Select(false);
}

CShapeLayers CShapeLayers::MakeScaledCopy(float sx, float sy) const {
    CShapeLayers copy;
    for (const auto& [layer, shapes] : m_layers) {
        for (const auto& shape : shapes) copy.Add(layer, MakeScaledShapeCopy(*shape, sx, sy));
    }
    return copy;
}

void CShapeLayers::DrawAll(DrawingSurface& surface) const {
    // Layers are drawn in the order of their names, and shapes within one in the order of adding,
    // so later ones cover earlier ones.
    for (const auto& [layer, shapes] : m_layers) {
        for (const auto& shape : shapes) shape->Draw(surface);
    }
}
