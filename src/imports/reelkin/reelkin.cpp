#include "imports/reelkin/reelkin.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string_view>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "imports/reelkin/avi_header.h"

namespace {

// Playback is timed in whole milliseconds.
constexpr int kMaxFrameRate = 1000;

constexpr int kReadBufferBytes = 1 << 16;
constexpr int kBgrBytesPerPixel = 3;

// No decoder holds a picture back for more chunks than this; a chunk whose picture has not come
// by then has none.
constexpr std::int64_t kMaxPictureDelay = 20;

// Damage makes the decoders complain on standard error; the program writes no diagnostics.
void SilenceLibraries() {
    av_log_set_level(AV_LOG_QUIET);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;

struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

/// The file as the demuxer sees it. A damaged index, which it would follow all the same, is
/// renamed into a chunk that it skips.
struct FileView {
    std::unique_ptr<std::FILE, FileCloser> file;
    std::int64_t hiddenIndex = -1;
};

int ReadFile(void* opaque, std::uint8_t* buffer, int size) {
    auto* view = static_cast<FileView*>(opaque);
    const std::int64_t at = std::ftell(view->file.get());
    const std::size_t read =
        std::fread(buffer, 1, static_cast<std::size_t>(size), view->file.get());
    static constexpr std::string_view kSkipped = "JUNK";
    for (std::size_t i = 0; view->hiddenIndex >= 0 && i < kSkipped.size(); ++i) {
        const std::int64_t place = view->hiddenIndex + static_cast<std::int64_t>(i) - at;
        if (place >= 0 && place < static_cast<std::int64_t>(read)) buffer[place] = kSkipped[i];
    }
    return read > 0 ? static_cast<int>(read) : AVERROR_EOF;
}

std::int64_t SeekFile(void* opaque, std::int64_t offset, int whence) {
    std::FILE* file = static_cast<FileView*>(opaque)->file.get();
    if (whence & AVSEEK_SIZE) {
        const long at = std::ftell(file);
        if (std::fseek(file, 0, SEEK_END) != 0) return -1;
        const long size = std::ftell(file);
        std::fseek(file, at, SEEK_SET);
        return size;
    }
    return std::fseek(file, static_cast<long>(offset), whence & ~AVSEEK_FORCE) == 0
               ? std::ftell(file)
               : -1;
}

}  // namespace

/// One opened file: its container, its decoder and the pictures decoded ahead, each given the
/// slot of a chunk.
class CReelkin::Demuxer {
public:
    ~Demuxer() {
        if (m_decoder) avcodec_free_context(&m_decoder);
        if (m_container) avformat_close_input(&m_container);
        if (m_io) av_freep(&m_io->buffer);
        avio_context_free(&m_io);
        sws_freeContext(m_converter);
    }

    /// The first video stream of an AVI file, read from the file itself and from no other place.
    bool Open(const std::filesystem::path& path) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) return false;
        m_view.file.reset(std::fopen(path.c_str(), "rb"));
        if (!m_view.file) return false;
        // With a sound index, chunks are read where it says and as long as it says, whatever
        // their heads say. A damaged one is left aside, as if the file had none.
        std::optional<AviIndex> index = ReadAviIndex(path);
        if (index && !index->sound) {
            m_view.hiddenIndex = static_cast<std::int64_t>(index->offset);
            index.reset();
        }
        auto* buffer = static_cast<std::uint8_t*>(av_malloc(kReadBufferBytes));
        m_io =
            avio_alloc_context(buffer, kReadBufferBytes, 0, &m_view, ReadFile, nullptr, SeekFile);
        if (!m_io) {
            av_free(buffer);
            return false;
        }
        m_container = avformat_alloc_context();
        if (!m_container) return false;
        m_container->pb = m_io;
        m_container->format_whitelist = av_strdup("avi");
        if (index) m_container->flags |= AVFMT_FLAG_SORT_DTS;
        if (avformat_open_input(&m_container, "", av_find_input_format("avi"), nullptr) < 0) {
            return false;  // It has freed the container.
        }
        m_stream = av_find_best_stream(m_container, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (m_stream < 0 || !OpenDecoder()) return false;
        m_path = path;
        if (index) ReadIndex(*index);
        return true;
    }

    int Width() const { return m_decoder->width; }
    int Height() const { return m_decoder->height; }

    /// Writes the next slot's picture into `bgr` (width x height x 3 bytes). False after the last.
    bool Next(std::uint8_t* bgr, int width, int height) {
        for (;;) {
            if (const std::optional<std::int64_t> slot = ReadySlot()) {
                if (*slot < m_nextSlot) {  // A second picture for a slot that has had one.
                    TakePicture();
                    continue;
                }
                if (*slot == m_nextSlot) m_shown = TakePicture();
                return Show(bgr, width, height);
            }
            if (m_drained) return m_nextSlot < m_endSlot && Show(bgr, width, height);
            DecodeMore();
        }
    }

private:
    bool OpenDecoder() {
        const AVCodecParameters* parameters = m_container->streams[m_stream]->codecpar;
        const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
        if (!codec || parameters->width <= 0 || parameters->height <= 0) return false;
        m_decoder = avcodec_alloc_context3(codec);
        if (!m_decoder || avcodec_parameters_to_context(m_decoder, parameters) < 0) return false;
        // The program's time is its own: the decoder works on the calling thread.
        m_decoder->thread_count = 1;
        m_decoder->thread_type = 0;
        m_decoder->pkt_timebase = m_container->streams[m_stream]->time_base;
        return avcodec_open2(m_decoder, codec, nullptr) >= 0;
    }

    /// Notes the slot of every chunk that the index lists, by where its data begin. The slots
    /// count the empty chunks too, also those at the end.
    void ReadIndex(const AviIndex& index) {
        AVStream* stream = m_container->streams[m_stream];
        const int entries = avformat_index_get_entries_count(stream);
        for (int i = 0; i < entries; ++i) {
            const AVIndexEntry* entry = avformat_index_get_entry(stream, i);
            m_indexSlots.emplace(entry->pos, entry->timestamp);
            m_endSlot = std::max(m_endSlot, entry->timestamp + 1);
        }
        if (const auto chunks = index.chunks.find(m_stream);
            entries > 0 && chunks != index.chunks.end()) {
            m_endSlot = std::max(m_endSlot, chunks->second);
        }
    }

    /// The chunk's place in the index, else in the movi list.
    std::int64_t SlotOf(const AVPacket& packet) const {
        // The index gives where a chunk begins and the demuxer where its data begin.
        constexpr std::int64_t kChunkHeadBytes = 8;
        if (const auto found = m_indexSlots.find(packet.pos - kChunkHeadBytes);
            found != m_indexSlots.end()) {
            return found->second;
        }
        // Without a place in the index, a chunk follows the one before it; without an index,
        // the demuxer counts the chunks of the movi list, a video chunk a unit of its time base.
        if (!m_indexSlots.empty() || packet.dts == AV_NOPTS_VALUE) return m_lastSlot + 1;
        return packet.dts;
    }

    /// Reads the next chunk of the stream into the decoder, or drains the decoder at the end.
    void DecodeMore() {
        if (!m_ended) {
            if (!ReadChunk()) {
                m_ended = true;
                avcodec_send_packet(m_decoder, nullptr);
            }
        }
        ReceivePictures();
    }

    bool ReadChunk() {
        for (;;) {
            std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
            if (!packet || av_read_frame(m_container, packet.get()) < 0) {
                // The demuxer gives no packet for the frames left out at the end of the movi list.
                if (m_indexSlots.empty() && m_lastChunkEnd > 0) {
                    m_endSlot =
                        std::max(m_endSlot, m_lastSlot + 1 +
                                                CountEmptyChunks(m_path, m_lastChunkEnd, m_stream));
                }
                return false;
            }
            if (packet->stream_index != m_stream) continue;
            // A chunk cut short is the end of a truncated file.
            if (packet->flags & AV_PKT_FLAG_CORRUPT) return false;

            const std::int64_t slot = std::max(SlotOf(*packet), m_lastSlot + 1);
            m_lastSlot = slot;
            m_endSlot = std::max(m_endSlot, slot + 1);
            if (packet->pos >= 0) m_lastChunkEnd = packet->pos + packet->size + packet->size % 2;
            if (packet->size == 0) return true;  // A frame left out.

            packet->pts = packet->dts = slot;
            ++m_chunksSent;
            m_waiting.emplace(slot, m_chunksSent);
            if (avcodec_send_packet(m_decoder, packet.get()) < 0) m_waiting.erase(slot);
            return true;
        }
    }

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

    /// Writes the last picture shown, or black before the first, and moves to the next slot.
    bool Show(std::uint8_t* bgr, int width, int height) {
        ++m_nextSlot;
        if (!m_shown) {
            std::memset(bgr, 0, static_cast<std::size_t>(width) * height * kBgrBytesPerPixel);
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
            std::memset(bgr, 0, static_cast<std::size_t>(width) * height * kBgrBytesPerPixel);
        }
        return true;
    }

    std::filesystem::path m_path;
    FileView m_view;
    AVIOContext* m_io = nullptr;
    AVFormatContext* m_container = nullptr;
    AVCodecContext* m_decoder = nullptr;
    SwsContext* m_converter = nullptr;
    int m_stream = -1;

    /// Slot by the position of a chunk's head, for the chunks of the index.
    std::map<std::int64_t, std::int64_t> m_indexSlots;
    /// The chunks in the decoder whose picture has not come: slot and how many were sent by then.
    std::map<std::int64_t, std::int64_t> m_waiting;
    std::int64_t m_chunksSent = 0;
    std::int64_t m_lastSlot = -1;
    std::int64_t m_endSlot = 0;
    std::int64_t m_lastChunkEnd = 0;
    bool m_ended = false;
    bool m_drained = false;

    /// Pictures in display order, and the slots that they take in ascending order.
    std::deque<FramePtr> m_decoded;
    std::multiset<std::int64_t> m_decodedSlots;
    FramePtr m_shown;
    std::int64_t m_nextSlot = 0;
};

CReelkin::CReelkin(const std::filesystem::path& path) : m_path(path) {
    SilenceLibraries();
}

CReelkin::~CReelkin() = default;

bool CReelkin::StratCapture() {
    m_width = m_height = 0;
    if (!Open()) return false;
    m_width = m_demuxer->Width();
    m_height = m_demuxer->Height();
    m_frame.assign(static_cast<std::size_t>(m_width) * m_height * kBgrBytesPerPixel, 0);
    return true;
}

// Seeking is unreliable in a file that has lost its index, so the file is opened anew. The size
// stays: callers have made their buffers for it.
bool CReelkin::reStartCapture() {
    return m_width > 0 && Open();
}

std::uint8_t* CReelkin::GrabFrame() {
    if (!m_demuxer || !m_demuxer->Next(m_frame.data(), m_width, m_height)) return nullptr;
    return m_frame.data();
}

bool CReelkin::Open() {
    m_demuxer.reset();
    // The header is checked first, because the demuxer would make up a rate for a file that
    // states none.
    const double rate = ReadAviFrameRate(m_path).value_or(0);
    if (std::round(rate) < 1 || rate > kMaxFrameRate) return false;
    auto demuxer = std::make_unique<Demuxer>();
    if (!demuxer->Open(m_path)) return false;
    m_frameRate = static_cast<int>(std::lround(rate));
    m_demuxer = std::move(demuxer);
    return true;
}
