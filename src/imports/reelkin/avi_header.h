#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "imports/reelkin/avi_file.h"

/// What the header of an AVI file says of its first video stream, and where its chunks begin.
struct AviVideoStream {
    /// Its place among the file's streams, which names its chunks: "00dc", "01db".
    int number = -1;
    /// The type of every stream of the file ("vids", "auds", ...), in the order of their numbers.
    std::vector<std::uint32_t> streamTypes;
    /// Frames a second as its own header states them, else as the main header's frame period
    /// does; 0 when neither states any.
    double frameRate = 0;
    /// The coding's four characters (0 for plain bitmaps) and bits a pixel; and the four
    /// characters of the handler that the stream's header names, which are mostly the same.
    std::uint32_t compression = 0;
    std::uint32_t handler = 0;
    int bitCount = 0;
    /// The size that the headers state, which its pictures need not have.
    int width = 0;
    int height = 0;
    /// Plain bitmaps are stored bottom-up unless the stated height is negative.
    bool bottomUp = false;
    /// What the format holds after the bitmap header: the coding's own data, or a palette.
    std::string extradata;
    /// Where the head of the first movi list's first chunk lies, and where its "movi" code is; 0
    /// where no movi list was found.
    std::uint64_t firstChunk = 0;
    std::uint64_t moviCode = 0;
    /// Where the chunks that follow the headers begin, up to where they could no longer be
    /// walked, when the first movi list was not among them: its head may be destroyed.
    std::vector<std::uint64_t> passed;
    /// The `ix##` chunks that the streams' super indexes list: where they begin, as the super
    /// indexes say, the code of the chunks that they list, and how many frames or samples of the
    /// stream their part holds.
    struct PartIndex {
        std::uint64_t head = 0;
        std::uint32_t chunkCode = 0;
        std::uint32_t duration = 0;
    };
    std::vector<PartIndex> partIndexes;

    /// The four characters of the stream's video chunks: "NNdc" and "NNdb".
    std::uint32_t CompressedCode() const;
    std::uint32_t BitmapCode() const;
};

/// The highest rate, in frames a second, that a video is taken to have.
constexpr int kMaxAviFrameRate = 1000;

/// Nothing unless the file is in the AVI format and has a video stream, and chunks follow its
/// headers.
std::optional<AviVideoStream> ReadAviVideoStream(AviFile& file);
