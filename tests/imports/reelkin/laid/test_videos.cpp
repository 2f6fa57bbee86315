/*
 * Draws pictures that carry their own number, turns them into AVI files and reads the number back
 * from a decoded picture. `EncodePictures` feeds each `Picture` to a libavcodec encoder and hands
 * the packets to callbacks; `Encode` supplies callbacks that write them through libavformat, while
 * `Uncompressed` builds its file by hand from nested chunks. `NumberShown` undoes what `Picture`
 * paints, so both depend on the same band and stripe constants. The remaining functions work on a
 * finished file held as a string of bytes.
 */
#include "test_videos.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace test_videos {

namespace {

// The number is shown in two digits, each as the grey of a band.
constexpr int kBandWidth = 12;
// Two digits of base 8 tell 64 numbers apart, which is `kMaxNumber`; the three must change
// together.
constexpr int kBase = 8;
constexpr int kStripeRows = 8;
// Digits 0 to 7 become the greys 20 to 230, so every digit fits a byte and none is black.
constexpr int kFirstGrey = 20;
constexpr int kGreyStep = 30;

// Turns a failed step into an exception, so that a test stops there instead of reading a
// half-written file.
void Check(bool good, const std::string& what) {
    if (!good) throw std::runtime_error("writing a test video: " + what);
}

std::uint8_t& At(std::vector<std::uint8_t>& picture, int x, int y, int channel) {
    return picture[(static_cast<std::size_t>(y) * kWidth + x) * 3 + channel];
}

// Copies the numbers in the machine's byte order, so the result is little-endian only on a
// little-endian machine. The explicit length keeps zero bytes in the string.
std::string Numbers(std::initializer_list<std::uint32_t> numbers) {
    return {reinterpret_cast<const char*>(numbers.begin()), numbers.size() * 4};
}

// The size counts the data alone, without the head's eight bytes. No padding byte is added, so
// data must be of even length, as all that is passed here is.
std::string Chunk(const std::string& code, const std::string& data) {
    return code + Numbers({static_cast<std::uint32_t>(data.size())}) + data;
}

}  // namespace

// Copies the bytes because `offset` need not be aligned. Nothing checks the range: four bytes must
// lie at `offset`.
std::uint32_t NumberAt(const std::string& file, std::size_t offset) {
    std::uint32_t number = 0;
    std::memcpy(&number, file.data() + offset, sizeof number);
    return number;
}

void SetNumber(std::string& file, std::size_t offset, std::uint32_t number) {
    std::memcpy(file.data() + offset, &number, sizeof number);
}

std::vector<std::uint8_t> Picture(int number) {
    const int shown = number % kMaxNumber;
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The pattern takes the full number, not the wrapped one, so pictures 1 and 65 show
            // the same digits beside different patterns.
            const double wave = std::sin((x + 3.0 * number) / 3) * std::cos((y - 2.0 * number) / 4);
            // The low digit stands on the left: 57 is 7 * 8 + 1, so the first band shows 1 (grey
            // 50) and the second 7 (grey 230).
            const int digit = x < kBandWidth ? shown % kBase : shown / kBase;
            const int grey = x < 2 * kBandWidth ? kFirstGrey + kGreyStep * digit
                                                : static_cast<int>(128 + 90 * wave);
            for (int channel = 0; channel < 3; ++channel) {
                At(picture, x, y, channel) = static_cast<std::uint8_t>(grey);
            }
            if (x >= 2 * kBandWidth && y < kStripeRows) {
                At(picture, x, y, 0) = 200;
                At(picture, x, y, 1) = At(picture, x, y, 2) = 30;
            }
        }
    }
    return picture;
}

int NumberShown(const std::uint8_t* bgr) {
    const auto mean = [bgr](int left, int right, int top, int bottom, int channel) {
        double sum = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                sum += bgr[(static_cast<std::size_t>(y) * kWidth + x) * 3 + channel];
            }
        }
        return sum / ((right - left) * (bottom - top));
    };
    // Stays four rows off the top and bottom, and the caller four columns off each side, where
    // lossy coding blends a band with its neighbours.
    const auto grey = [&](int left, int right) {
        return (mean(left, right, 4, kHeight - 4, 0) + mean(left, right, 4, kHeight - 4, 1) +
                mean(left, right, 4, kHeight - 4, 2)) /
               3;
    };
    // Must come before the digits are read: pure black gives a level of -20 / 30, which rounds to
    // -1 and would be reported as `kUnknown`.
    if (mean(0, kWidth, 0, kHeight, 0) + mean(0, kWidth, 0, kHeight, 1) +
            mean(0, kWidth, 0, kHeight, 2) ==
        0) {
        return kBlack;
    }
    int number = 0;
    // The high digit's band is read first: for 57, 0 * 8 + 7 is 7, then 7 * 8 + 1 is 57.
    for (const int left : {kBandWidth, 0}) {
        const double level = (grey(left + 4, left + kBandWidth - 4) - kFirstGrey) / kGreyStep;
        const long digit = std::lround(level);
        // A band may be off by 0.3 of a step, or 9 greys: a mean of 237 still reads as 7, while
        // 240 is unknown.
        if (std::abs(level - digit) > 0.3 || digit < 0 || digit >= kBase) return kUnknown;
        number = number * kBase + static_cast<int>(digit);
    }
    // The stripe proves that the picture is upright and its channels in order: upside down, grey
    // pattern lies here, and with red and blue swapped the two limits fail.
    const int stripe = 2 * kBandWidth + 4;
    const bool blue = mean(stripe, kWidth, 1, kStripeRows - 2, 0) > 150 &&
                      mean(stripe, kWidth, 1, kStripeRows - 2, 2) < 80;
    return blue ? number : kUnknown;
}

std::vector<Coding> AvailableCodings() {
    std::vector<Coding> codings = {
        {"XVID", "mpeg4", "XVID", false, false},
        {"MJPEG", "mjpeg", "MJPG", false, true},
        {"uncompressed", "", "", false, true},
    };
    // Packed B-frames, as other tools write XVID.
    if (avcodec_find_encoder_by_name("libxvid")) {
        codings.push_back({"XVID with B-frames", "libxvid", "XVID", true, false});
    }
    if (avcodec_find_encoder_by_name("libx264")) {
        codings.push_back({"H.264", "libx264", "H264", true, false});
    }
    return codings;
}

void EncodePictures(const Coding& coding, int count,
                    const std::function<void(const AVCodecContext&)>& opened,
                    const std::function<void(AVPacket&)>& take) {
    const AVCodec* codec = avcodec_find_encoder_by_name(coding.encoder.c_str());
    Check(codec, coding.encoder);
    AVCodecContext* encoder = avcodec_alloc_context3(codec);
    // `avcodec_free_context` takes the address of the pointer, so that address is what is held;
    // the encoder is freed even when a check or callback throws.
    std::unique_ptr<AVCodecContext*, void (*)(AVCodecContext**)> encoderFreer(&encoder,
                                                                              avcodec_free_context);

    encoder->width = kWidth;
    encoder->height = kHeight;
    encoder->time_base = {1001, 30000};
    encoder->framerate = {30000, 1001};
    encoder->pix_fmt = coding.encoder == "mjpeg" ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
    encoder->gop_size = kKeyframeDistance;
    encoder->max_b_frames = coding.reordered ? 2 : 0;
    encoder->thread_count = 1;
    if (coding.encoder == "libx264") {
        av_opt_set(encoder->priv_data, "crf", "8", 0);
        // Without this, x264 could add keyframes where pictures change much, besides those at
        // `kKeyframeDistance`.
        av_opt_set(encoder->priv_data, "x264-params", "scenecut=0", 0);
    } else {
        encoder->flags |= AV_CODEC_FLAG_QSCALE;
        encoder->global_quality = FF_QP2LAMBDA * 2;
    }
    Check(avcodec_open2(encoder, codec, nullptr) >= 0, "encoder " + coding.encoder);
    // Called only once the encoder is open, as its stream headers are filled in by then, and
    // before any packet exists, so that a container's header can be written first.
    opened(*encoder);

    SwsContext* converter =
        sws_getContext(kWidth, kHeight, AV_PIX_FMT_BGR24, kWidth, kHeight, encoder->pix_fmt,
                       SWS_BICUBIC, nullptr, nullptr, nullptr);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    frame->format = encoder->pix_fmt;
    frame->width = kWidth;
    frame->height = kHeight;
    Check(av_frame_get_buffer(frame, 0) >= 0, "frame");
    // Takes one round more than there are pictures: the last sends a null frame, which makes the
    // encoder give out the packets it still holds back.
    for (int i = 0; i <= count; ++i) {
        if (i == count) {
            avcodec_send_frame(encoder, nullptr);
        } else {
            const std::vector<std::uint8_t> picture = Picture(i);
            const std::uint8_t* planes[4] = {picture.data()};
            const int strides[4] = {kWidth * 3};
            // The encoder may still refer to the buffer of an earlier picture, for instance while
            // it waits to code B-frames; painting over it would change that picture.
            Check(av_frame_make_writable(frame) >= 0, "frame");
            sws_scale(converter, planes, strides, 0, kHeight, frame->data, frame->linesize);
            frame->pts = i;
            // One encoder drops the B-frames that it still holds at the end.
            frame->pict_type = i + 3 >= count ? AV_PICTURE_TYPE_P : AV_PICTURE_TYPE_NONE;
            Check(avcodec_send_frame(encoder, frame) >= 0, "picture");
        }
        while (avcodec_receive_packet(encoder, packet) >= 0) take(*packet);
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    sws_freeContext(converter);
}

void Encode(const Coding& coding, int count, const std::filesystem::path& path) {
    AVFormatContext* output = nullptr;
    Check(avformat_alloc_output_context2(&output, nullptr, "avi", path.c_str()) >= 0, "container");
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> closer(
        output, [](AVFormatContext* context) {
            // The file handle belongs to the context, so it is closed before the context is freed.
            avio_closep(&context->pb);
            avformat_free_context(context);
        });
    AVStream* stream = avformat_new_stream(output, nullptr);
    AVRational frameTime{};
    const auto opened = [&](const AVCodecContext& encoder) {
        avcodec_parameters_from_context(stream->codecpar, &encoder);
        // Set after the parameters are copied, since the copy overwrites the tag.
        stream->codecpar->codec_tag =
            MKTAG(coding.tag[0], coding.tag[1], coding.tag[2], coding.tag[3]);
        // Writing the header may change the stream's time base, so the encoder's is kept for
        // `take` to convert from.
        stream->time_base = frameTime = encoder.time_base;
        Check(avio_open(&output->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0, "file");
        Check(avformat_write_header(output, nullptr) >= 0, "header");
    };
    std::int64_t written = 0;
    const auto take = [&](AVPacket& packet) {
        // Packed B-frames make a chunk of each packet, whatever the times that come with it.
        if (coding.encoder == "libxvid") packet.pts = packet.dts = written++;
        av_packet_rescale_ts(&packet, frameTime, stream->time_base);
        packet.stream_index = stream->index;
        Check(av_interleaved_write_frame(output, &packet) >= 0, "chunk");
    };
    EncodePictures(coding, count, opened, take);
    Check(av_write_trailer(output) >= 0, "index");
}

std::string Bitmap(int number) {
    const std::vector<std::uint8_t> picture = Picture(number);
    std::string rows;
    // Rows go in from the bottom up. A row of 70 pixels takes 210 bytes and gets 70 % 4 = 2 zeros,
    // which makes 212, a multiple of four.
    for (int y = kHeight - 1; y >= 0; --y) {
        rows.append(reinterpret_cast<const char*>(picture.data()) + y * kWidth * 3, kWidth * 3)
            .append(kWidth % 4, '\0');
    }
    return rows;
}

std::string Uncompressed(int count, std::uint32_t rate, std::uint32_t scale,
                         std::uint32_t periodUs) {
    std::string frames;
    for (int i = 0; i < count; ++i) frames += Chunk("00db", Bitmap(i));
    const auto frameCount = static_cast<std::uint32_t>(count);
    const std::string main = Chunk(
        "avih", Numbers({periodUs, 0, 0, 0, frameCount, 0, 1, 0, kWidth, kHeight, 0, 0, 0, 0}));
    // `1 | 24 << 16` packs two 16-bit fields into one number: one plane, and 24 bits a pixel. The
    // positive height marks the rows as bottom-up.
    const std::string stream =
        Chunk("strh", "vids" + Numbers({0, 0, 0, 0, scale, rate, 0, frameCount, 0, 0, 0, 0, 0})) +
        Chunk("strf", Numbers({40, kWidth, kHeight, 1 | 24 << 16, 0, 0, 0, 0, 0, 0}));
    return Chunk("RIFF", "AVI " + Chunk("LIST", "hdrl" + main + Chunk("LIST", "strl" + stream)) +
                             Chunk("LIST", "movi" + frames));
}

std::vector<ChunkPlace> VideoChunks(const std::string& file) {
    std::vector<ChunkPlace> chunks;
    // The file must hold a movi list. Its size stands just before the word `movi` and counts from
    // that word on, which gives `end`.
    const std::size_t movi = file.find("movi");
    const std::size_t end = movi + NumberAt(file, movi - 4);
    for (std::size_t at = movi + 4; at + 8 <= end;) {
        const std::string code = file.substr(at, 4);
        const std::size_t size = NumberAt(file, at + 4);
        if (code == "LIST") {
            // Steps over a nested list's head only, so the chunks inside it are visited like the
            // others.
            at += 12;
            continue;
        }
        if (code.starts_with("00d")) chunks.push_back({at, size});
        // Odd data is followed by a padding byte that its size leaves out: after a chunk at 100
        // with 5 bytes, the next begins at 114.
        at += 8 + size + size % 2;
    }
    return chunks;
}

std::string WithoutIndex(std::string file) {
    // Searches from the end, where the index stands, as coded data could hold the same four
    // letters. The new name is as long as the old, so no offset moves; a file without an index
    // comes back unchanged.
    const std::size_t index = file.rfind("idx1");
    if (index != std::string::npos) file.replace(index, 4, "JUNK");
    return file;
}

}  // namespace test_videos
