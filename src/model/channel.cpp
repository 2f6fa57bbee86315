/*
 * Builds a channel with a default ruler and outline, and can later strip it of shapes and buffers
 * while the object itself lives on.
 */
#include "model/channel.h"

#include <utility>

#include "base/text.h"

std::string ChannelNameOf(int number) {
    return Format("通道%d", number);
}

CChannel::CChannel(std::string name)
    : m_name(std::move(name)), m_ruler(MakeCounted<CRuler>(m_name, 100, 150, 80)) {
    SetOutline(MakeCounted<CRectShape>(100, 100, 200, 200));
}

void CChannel::SetOutline(CountedPtr<CRectShape> outline) {
    // Stored before the null test, so an empty pointer clears the outline.
    m_outline = outline;
    if (!m_outline) return;
    m_outline->SetName(kOutlineName);
    m_outline->role = ShapeRole::Outline;
}

void CChannel::SetBackground(std::span<const std::uint8_t> bytes) {
    m_background = std::vector(bytes.begin(), bytes.end());
}

void CChannel::ReleaseShapes() {
    m_ruler.Reset();
    m_outline.Reset();
}

void CChannel::FreeBuffers() {
    SetBackground({});
    m_arrays.reset();
}
