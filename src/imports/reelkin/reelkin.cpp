#include "imports/reelkin/reelkin.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <string_view>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "imports/reelkin/avi_chunks.h"
#include "imports/reelkin/avi_file.h"
#include "imports/reelkin/avi_header.h"
#include "imports/reelkin/mpeg4_pictures.h"

namespace {

// Playback is timed in whole milliseconds.

constexpr int kBgrBytesPerPixel = 3;

// No decoder holds a picture back for more chunks than this; a chunk whose picture has not come
// by then has none.
constexpr std::int64_t kMaxPictureDelay = 20;

// Opening gives up when so many chunks with data give no picture, as it must stay quick.
constexpr std::int64_t kMaxChunksBeforeFirstPicture = 100;

// Plain bitmaps stored bottom-up are marked so for the decoder, which then turns them over.
constexpr std::string_view kBottomUp("BottomUp", 9);
constexpr int kPaletteColours = 256;
constexpr std::uint32_t kOpaque = 0xffu << 24;

// Damage makes the decoders complain on standard error; the program writes no diagnostics.
void SilenceLibraries() {
    av_log_set_level(AV_LOG_QUIET);
}

struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;

struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;

/// The decoder of a stream's coding, as FFmpeg's table of RIFF codes names it.
const AVCodec* DecoderOf(std::uint32_t compression) {
    for (const AVCodecTag* table :
         {avformat_get_riff_video_tags(), avformat_get_mov_video_tags()}) {
        const AVCodecTag* const tables[] = {table, nullptr};
        const AVCodecID id = av_codec_get_id(tables, compression);
        if (id != AV_CODEC_ID_NONE) return avcodec_find_decoder(id);
    }
    return nullptr;
}

}  // namespace

/// One opened file: its chunks, its decoder and the pictures decoded ahead, each given the slot
/// of a chunk.
class CReelkin::Reading {
public:
    ~Reading() {
        if (m_decoder) avcodec_free_context(&m_decoder);
        sws_freeContext(m_converter);
    }

    /// Without `statedSize`, the decoder is not told the size that the header states.
    bool Open(const std::filesystem::path& path, bool statedSize) {
        if (!m_file.Open(path)) return false;
        std::optional<AviVideoStream> stream = ReadAviVideoStream(m_file);
        if (!stream) return false;
        m_stream = std::move(*stream);
        m_walk.emplace(m_file, m_stream);
        return OpenDecoder(statedSize);
    }

    double FrameRate() const { return m_stream.frameRate; }
    std::pair<int, int> StatedSize() const { return {m_stream.width, m_stream.height}; }

    /// The size of the first picture, once one has been decoded; nothing when the first chunks
    /// give none.
    std::optional<std::pair<int, int>> PictureSize() {
        while (m_decoded.empty() && !m_drained && m_chunksSent < kMaxChunksBeforeFirstPicture) {
            DecodeMore();
        }
        if (m_decoded.empty()) return std::nullopt;
        return std::pair{m_decoded.front()->width, m_decoded.front()->height};
    }

    /// Writes the next slot's picture into `bgr` (width x height x 3 bytes). False after the last.
    bool Next(std::uint8_t* bgr, int width, int height) {
        for (;;) {
            if (const std::optional<std::int64_t> slot = ReadySlot()) {
                if (*slot < m_nextSlot) {  // A second picture for a slot that has had one.
                    TakePicture();
                    continue;
                }
                if (*slot == m_nextSlot) {
                    m_shown = TakePicture();
                    m_converted.clear();
                    m_convertedOnce = false;
                }
                return Show(bgr, width, height);
            }
            if (m_drained) return m_nextSlot < m_endSlot && Show(bgr, width, height);
            DecodeMore();
        }
    }

private:
    bool OpenDecoder(bool statedSize) {
        // A coding that no decoder knows may be damaged: the handler's is tried then.
        std::uint32_t coding = m_stream.compression;
        const AVCodec* codec = DecoderOf(coding);
        if (!codec && m_stream.handler != 0) codec = DecoderOf(coding = m_stream.handler);
        if (!codec || codec->type != AVMEDIA_TYPE_VIDEO) return false;
        m_decoder = avcodec_alloc_context3(codec);
        if (!m_decoder) return false;
        m_decoder->codec_tag = coding;
        if (statedSize) {
            m_decoder->width = m_stream.width;
            m_decoder->height = m_stream.height;
        }
        m_decoder->bits_per_coded_sample = m_stream.bitCount;
        std::string extradata = m_stream.extradata;
        if (m_stream.bitCount > 0 && m_stream.bitCount <= 8 && !extradata.empty()) {
            // What follows the bitmap header is its palette.
            const std::size_t bytes =
                std::min<std::size_t>(std::size_t{4} << m_stream.bitCount, extradata.size());
            const std::string_view colours =
                std::string_view(extradata).substr(extradata.size() - bytes);
            m_palette.assign(kPaletteColours, 0);
            for (std::size_t i = 0; i < bytes / 4; ++i) {
                m_palette[i] = kOpaque | LittleEndian32(colours, 4 * i);
            }
        }
        if (m_stream.compression == 0 && m_stream.bottomUp) extradata += kBottomUp;
        if (!extradata.empty()) {
            m_decoder->extradata = static_cast<std::uint8_t*>(
                av_mallocz(extradata.size() + AV_INPUT_BUFFER_PADDING_SIZE));
            if (!m_decoder->extradata) return false;
            std::memcpy(m_decoder->extradata, extradata.data(), extradata.size());
            m_decoder->extradata_size = static_cast<int>(extradata.size());
        }
        // The program's time is its own: the decoder works on the calling thread.
        m_decoder->thread_count = 1;
        m_decoder->thread_type = 0;
        if (codec->id == AV_CODEC_ID_MPEG4) {
            m_mpeg4.emplace();
            m_mpeg4->In(reinterpret_cast<const std::uint8_t*>(m_stream.extradata.data()),
                        m_stream.extradata.size());
        }
        return avcodec_open2(m_decoder, codec, nullptr) >= 0;
    }

    /// Sends the next chunk to the decoder, or drains it at the end, and takes what it gives.
    void DecodeMore() {
        if (!m_ended && !SendChunk()) {
            m_ended = true;
            // The file ends before the stand-in of the picture held back.
            ForgetHeld();
            avcodec_send_packet(m_decoder, nullptr);
        }
        ReceivePictures();
    }

    bool SendChunk() {
        const std::optional<VideoChunk> chunk = m_walk->Next();
        if (!chunk) return false;
        const std::int64_t slot = ++m_lastSlot;
        m_endSlot = slot + 1;
        if (chunk->size == 0) return true;  // A frame left out, or a chunk destroyed.

        PacketPtr packet(av_packet_alloc());
        if (!packet || av_new_packet(packet.get(), static_cast<int>(chunk->size)) < 0) return true;
        // A chunk cut short is the end of a truncated file.
        if (!m_file.Read(chunk->data, chunk->size, packet->data)) return false;
        if (!m_palette.empty()) {
            std::uint8_t* palette =
                av_packet_new_side_data(packet.get(), AV_PKT_DATA_PALETTE, AVPALETTE_SIZE);
            if (palette) std::memcpy(palette, m_palette.data(), AVPALETTE_SIZE);
            m_palette.clear();
        }
        ++m_chunksSent;
        if (m_mpeg4 && SendPacked(*packet, slot)) return true;
        Send(*packet, slot);
        return true;
    }

    /// The picture is awaited for the slot.
    void Send(AVPacket& packet, std::int64_t slot) {
        packet.pts = packet.dts = slot;
        m_waiting.emplace(slot, m_chunksSent);
        if (avcodec_send_packet(m_decoder, &packet) < 0) m_waiting.erase(slot);
    }

    /// Packed B-frames: a chunk holds a reference picture and then the first B-frame shown before
    /// it, and the reference is shown in the slot of a later chunk that only stands for it, after
    /// the chunks of the other B-frames before it. The pictures of the chunk are sent one by one,
    /// the reference held back until its stand-in comes. When that chunk is lost, and the next
    /// reference comes first, the picture held back is decoded but shown in no slot, as the slot
    /// of a lost chunk shows the picture before. False for every other chunk, which is sent as it
    /// is, except a stand-in while a picture is held back, which is not sent.
    bool SendPacked(AVPacket& packet, std::int64_t slot) {
        const std::vector<Mpeg4Pictures::Picture> pictures = m_mpeg4->In(packet.data, packet.size);
        const auto reference = [](const Mpeg4Pictures::Picture& picture) {
            return picture.coded && picture.type != 'B';
        };
        if (pictures.size() == 1 && !pictures[0].coded && m_held) {
            m_heldSlots[*m_held] = slot;
            m_waiting.emplace(slot, m_chunksSent);
            m_held.reset();
            return true;
        }
        if (std::any_of(pictures.begin(), pictures.end(), reference)) ForgetHeld();
        if (pictures.size() != 2 || !reference(pictures[0]) || pictures[1].type != 'B' ||
            !pictures[1].coded) {
            return false;
        }
        // The reference goes first, in a packet of its own whose padding the decoder may read.
        const int split = static_cast<int>(pictures[1].offset);
        PacketPtr held(av_packet_alloc());
        if (!held || av_new_packet(held.get(), split) < 0) return false;
        std::memcpy(held->data, packet.data, split);
        held->pts = HeldKey(slot);
        held->dts = slot;
        if (avcodec_send_packet(m_decoder, held.get()) >= 0) m_held = held->pts;
        ReceivePictures();
        packet.data += split;
        packet.size -= split;
        Send(packet, slot);
        return true;
    }

    /// The picture held back is shown in no slot: its stand-in is lost.
    void ForgetHeld() {
        if (m_held) m_heldSlots[*m_held] = std::nullopt;
        m_held.reset();
    }

    /// Time stamps of the pictures held back, apart from every slot.
    static std::int64_t HeldKey(std::int64_t slot) { return -2 - slot; }

    void ReceivePictures() {
        for (;;) {
            FramePtr picture(av_frame_alloc());
            const int result = picture ? avcodec_receive_frame(m_decoder, picture.get()) : -1;
            if (result == AVERROR(EAGAIN)) return;
            if (result == AVERROR_EOF) {
                m_drained = true;
                return;
            }
            if (result < 0) {
                // The decoder has rejected the chunk just sent.
                m_waiting.erase(m_lastSlot);
                if (m_ended) m_drained = true;
                return;
            }
            std::int64_t slot = picture->pts;
            if (const auto held = m_heldSlots.find(slot); held != m_heldSlots.end()) {
                const std::optional<std::int64_t> shownIn = held->second;
                m_heldSlots.erase(held);
                if (!shownIn) continue;
                slot = *shownIn;
            } else if (slot == m_held) {
                // Come before its stand-in, so shown in no slot; the stand-in goes to the decoder
                // as any other chunk.
                m_held.reset();
                continue;
            }
            if (!m_waiting.erase(slot)) {
                slot = m_waiting.empty() ? m_lastSlot : m_waiting.begin()->first;
                m_waiting.erase(slot);
            }
            m_decodedSlots.insert(slot);
            m_decoded.push_back(std::move(picture));
        }
    }

    /// The slot of the next picture in display order: the smallest slot among the pictures to
    /// come, once no chunk of a smaller slot can still give one.
    std::optional<std::int64_t> ReadySlot() {
        if (m_decoded.empty()) return std::nullopt;
        const std::int64_t slot = *m_decodedSlots.begin();
        for (auto waiting = m_waiting.begin();
             waiting != m_waiting.end() && waiting->first < slot;) {
            if (!m_drained && m_chunksSent - waiting->second < kMaxPictureDelay) {
                return std::nullopt;
            }
            waiting = m_waiting.erase(waiting);
        }
        return slot;
    }

    FramePtr TakePicture() {
        m_decodedSlots.erase(m_decodedSlots.begin());
        FramePtr picture = std::move(m_decoded.front());
        m_decoded.pop_front();
        return picture;
    }

    /// Writes the last picture shown, or black before the first, and moves to the next slot. A
    /// picture that several slots show is converted twice at the most: for the first slot, and
    /// for the second, which keeps what it gave for the slots after, as the caller may have drawn
    /// into the buffer since. Most pictures take one slot, and cost no copy.
    bool Show(std::uint8_t* bgr, int width, int height) {
        ++m_nextSlot;
        const std::size_t bytes = static_cast<std::size_t>(width) * height * kBgrBytesPerPixel;
        if (!m_shown) {
            std::memset(bgr, 0, bytes);
            return true;
        }
        if (m_converted.size() == bytes) {
            std::memcpy(bgr, m_converted.data(), bytes);
            return true;
        }
        const AVFrame& picture = *m_shown;
        m_converter = sws_getCachedContext(
            m_converter, picture.width, picture.height, static_cast<AVPixelFormat>(picture.format),
            width, height, AV_PIX_FMT_BGR24, SWS_BICUBIC, nullptr, nullptr, nullptr);
        std::uint8_t* planes[4] = {bgr};
        int strides[4] = {width * kBgrBytesPerPixel};
        if (!m_converter || sws_scale(m_converter, picture.data, picture.linesize, 0,
                                      picture.height, planes, strides) != height) {
            std::memset(bgr, 0, bytes);
        }
        if (m_convertedOnce) m_converted.assign(bgr, bgr + bytes);
        m_convertedOnce = true;
        return true;
    }

    AviFile m_file;
    AviVideoStream m_stream;
    std::optional<AviChunkWalk> m_walk;
    AVCodecContext* m_decoder = nullptr;
    SwsContext* m_converter = nullptr;
    /// The colours of a stream of palette indexes, for its first chunk.
    std::vector<std::uint32_t> m_palette;

    /// Where the coding is MPEG-4 Part 2, what the chunks hold.
    std::optional<Mpeg4Pictures> m_mpeg4;
    /// The time stamp of the reference picture held back until its stand-in comes.
    std::optional<std::int64_t> m_held;
    /// Pictures held back whose stand-in has come, by time stamp: its slot, or none where the
    /// stand-in is lost.
    std::map<std::int64_t, std::optional<std::int64_t>> m_heldSlots;
    /// The chunks in the decoder whose picture has not come: slot and how many were sent by then.
    std::map<std::int64_t, std::int64_t> m_waiting;
    std::int64_t m_chunksSent = 0;
    std::int64_t m_lastSlot = -1;
    std::int64_t m_endSlot = 0;
    bool m_ended = false;
    bool m_drained = false;

    /// Pictures in display order, and the slots that they take in ascending order.
    std::deque<FramePtr> m_decoded;
    std::multiset<std::int64_t> m_decodedSlots;
    FramePtr m_shown;
    /// Whether the picture shown was converted for a slot, and what it gave, kept once a second
    /// slot shows it; empty until then.
    bool m_convertedOnce = false;
    std::vector<std::uint8_t> m_converted;
    std::int64_t m_nextSlot = 0;
};

CReelkin::CReelkin(const std::filesystem::path& path) : m_path(path) {
    SilenceLibraries();
}

CReelkin::~CReelkin() = default;

// Whatever the file holds, nothing is thrown to the caller: a file that cannot be read is refused,
// and a reading that fails ends there.
bool CReelkin::StratCapture() {
    try {
        return Start();
    } catch (const std::exception&) {
        m_reading.reset();
        m_width = m_height = 0;
        return false;
    }
}

bool CReelkin::Start() {
    m_width = m_height = 0;
    m_statedSize = true;
    if (!Open()) {
        // A decoder refuses a stated size that is too large for any picture.
        m_statedSize = false;
        if (!Open()) return false;
    }
    std::optional<std::pair<int, int>> size = m_reading->PictureSize();
    // A decoder may take a stated size for its own pictures' (as two fields of one), so pictures of
    // another size are decoded again without it.
    if (size && *size != m_reading->StatedSize()) {
        m_statedSize = false;
        size = Open() ? m_reading->PictureSize() : std::nullopt;
    }
    if (!size || size->first <= 0 || size->second <= 0) {
        m_reading.reset();
        return false;
    }
    std::tie(m_width, m_height) = *size;
    m_frame.assign(static_cast<std::size_t>(m_width) * m_height * kBgrBytesPerPixel, 0);
    return true;
}

// The file is opened anew. The size stays: callers have made their buffers for it.
bool CReelkin::reStartCapture() {
    try {
        return m_width > 0 && Open();
    } catch (const std::exception&) {
        m_reading.reset();
        return false;
    }
}

std::uint8_t* CReelkin::GrabFrame() {
    try {
        if (!m_reading || !m_reading->Next(m_frame.data(), m_width, m_height)) return nullptr;
        return m_frame.data();
    } catch (const std::exception&) {
        m_reading.reset();
        return nullptr;
    }
}

bool CReelkin::Open() {
    m_reading.reset();
    auto reading = std::make_unique<Reading>();
    if (!reading->Open(m_path, m_statedSize)) return false;
    // Rates that round to a whole number of milliseconds' worth are kept.
    const long rate = std::lround(reading->FrameRate());
    if (rate < 1 || rate > kMaxAviFrameRate) return false;
    m_frameRate = static_cast<int>(rate);
    m_reading = std::move(reading);
    return true;
}
