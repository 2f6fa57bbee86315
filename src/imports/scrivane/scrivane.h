#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

/// A label is white text on a dark plate, which shows on light and on dark pictures.
struct LabelStyle {
    int margin;       ///< Pixels of plate around the text.
    float fontSize;   ///< Points, at 96 pixels an inch.
    float spacing;    ///< Added between characters, as a share of the font size.
    float plateGrey;  ///< Percent of white.

    auto operator<=>(const LabelStyle&) const = default;
};

/// Draws UTF-8 text into a frame (24-bit BGR, top-down) with its top-left corner at (x, y), or as
/// near to that as keeps it inside the frame. The Qt application object must exist.
/// Each text is rendered once and kept, so this is for a few fixed texts.
void DrawFrameLabel(std::uint8_t* frame, int width, int height, std::string_view text, int x, int y,
                    const LabelStyle& style);
