#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

/// The size of a frame: 24-bit BGR pixels, top-down, with no padding between the rows.
constexpr std::size_t FrameByteCount(int width, int height) {
    return width > 0 && height > 0 ? std::size_t{3} * width * height : 0;
}

/// Room for one frame, black when made.
class CFrameBuffer {
public:
    CFrameBuffer(int width, int height)
        : m_width(width), m_height(height), m_bytes(FrameByteCount(width, height)) {}

    /// Returns the number of bytes copied: none for a frame of another size.
    std::size_t CopyFrom(const std::uint8_t* frame, int width, int height) {
        if (width != m_width || height != m_height) return 0;
        std::copy_n(frame, m_bytes.size(), m_bytes.begin());
        return m_bytes.size();
    }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    std::uint8_t* GetData() { return m_bytes.data(); }
    std::span<const std::uint8_t> GetBytes() const { return m_bytes; }

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_bytes;
};
