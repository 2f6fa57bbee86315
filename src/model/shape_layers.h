#pragma once

#include <map>
#include <string>
#include <vector>

#include "model/shape.h"

/// The overlay shapes of one display window, one layer for each channel, with the selected shape.
class CShapeLayers {
public:
    void Add(const std::string& layer, const CountedPtr<CShape>& shape);
    void Remove(const std::string& layer, const CountedPtr<CShape>& shape);
    void Clear() { m_layers.clear(); }

    /// Empty when there is none.
    CountedPtr<CShape> Find(const std::string& layer, const std::string& name) const;

    /// Selects this shape and deselects every other.
    void Select(const CountedPtr<CShape>& shape);
    void DeselectCurrent();

    /// Layers of copies made by `MakeScaledShapeCopy`, none of them selected.
    CShapeLayers MakeScaledCopy(float sx, float sy) const;

    void DrawAll(DrawingSurface& surface) const;

private:
    std::map<std::string, std::vector<CountedPtr<CShape>>> m_layers;
    CountedPtr<CShape> m_selected;
};
