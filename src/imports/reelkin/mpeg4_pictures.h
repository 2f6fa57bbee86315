#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// Tells where the pictures of MPEG-4 Part 2 video begin in a chunk, of which kind each is, and
/// whether it holds a picture at all or only stands for one, so that B-frames packed into the
/// chunk of the picture decoded before them can be taken apart.
///
/// Whether a picture is coded is told only once the stream's layer header has been read: it says
/// how many bits the time of each picture takes up before that.
class Mpeg4Pictures {
public:
    struct Picture {
        std::size_t offset = 0;  ///< Where its start code begins.
        char type = 'I';         ///< 'I', 'P', 'B' or 'S'.
        bool coded = true;       ///< False for a picture's head without a picture.
    };

    /// The pictures in `data`, in order, after the layer headers there are read. Nothing when
    /// there is none, or when one of them cannot be told: before any layer header, or cut short.
    std::vector<Picture> In(const std::uint8_t* data, std::size_t size);

private:
    /// The bits of a picture's time, from the last layer header read; 0 before any.
    int m_timeBits = 0;
};
