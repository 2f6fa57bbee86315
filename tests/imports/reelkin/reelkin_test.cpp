#include "imports/reelkin/reelkin.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "base/files.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 70;
constexpr int kHeight = 48;
constexpr int kFrames = 20;

/// Blue above and a grey that tells the frame's number below.
cv::Mat Picture(int number) {
    cv::Mat picture(kHeight, kWidth, CV_8UC3, cv::Scalar::all(20 + 10 * number));
    picture.rowRange(0, 16).setTo(cv::Scalar(200, 30, 30));
    return picture;
}

void WriteEncoded(const fs::path& path, const char* codec, double rate) {
    cv::VideoWriter writer(path.string(), cv::CAP_FFMPEG,
                           cv::VideoWriter::fourcc(codec[0], codec[1], codec[2], codec[3]), rate,
                           {kWidth, kHeight});
    ASSERT_TRUE(writer.isOpened());
    for (int i = 0; i < kFrames; ++i) writer.write(Picture(i));
}

std::string Numbers(std::initializer_list<std::uint32_t> numbers) {
    return {reinterpret_cast<const char*>(numbers.begin()), numbers.size() * 4};
}

std::string Chunk(const std::string& code, const std::string& data) {
    return code + Numbers({static_cast<std::uint32_t>(data.size())}) + data;
}

/// An AVI of plain bitmaps, whose rows are bottom-up and padded to four bytes; it has no index.
std::string Uncompressed(std::uint32_t rate, std::uint32_t scale, std::uint32_t periodUs = 0) {
    std::string frames;
    for (int i = 0; i < kFrames; ++i) {
        const cv::Mat picture = Picture(i);
        std::string rows;
        for (int y = kHeight - 1; y >= 0; --y) {
            rows.append(picture.ptr<char>(y), kWidth * 3).append(kWidth % 4, '\0');
        }
        frames += Chunk("00db", rows);
    }
    const std::string main =
        Chunk("avih", Numbers({periodUs, 0, 0, 0, kFrames, 0, 1, 0, kWidth, kHeight, 0, 0, 0, 0}));
    const std::string stream =
        Chunk("strh", "vids" + Numbers({0, 0, 0, 0, scale, rate, 0, kFrames, 0, 0, 0, 0, 0})) +
        Chunk("strf", Numbers({40, kWidth, kHeight, 1 | 24 << 16, 0, 0, 0, 0, 0, 0}));
    return Chunk("RIFF", "AVI " + Chunk("LIST", "hdrl" + main + Chunk("LIST", "strl" + stream)) +
                             Chunk("LIST", "movi" + frames));
}

/// Reads to the end, comparing the first `checked` frames with what was written.
int CountFrames(CReelkin& reader, int checked = kFrames) {
    int count = 0;
    for (; std::uint8_t* bytes = reader.GrabFrame(); ++count) {
        cv::Mat frame(kHeight, kWidth, CV_8UC3, bytes);
        const double meanError = cv::norm(frame, Picture(count), cv::NORM_L1) / (frame.total() * 3);
        EXPECT_TRUE(count >= checked || meanError < 5) << "frame " << count << ": " << meanError;
        frame.setTo(0);  // What a caller draws must not reach the following frames.
    }
    return count;
}

class Reelkin : public testing::Test {
protected:
    fs::path Write(const fs::path& name, const std::string& bytes) {
        EXPECT_TRUE(WriteWholeFile(m_folder / name, bytes));
        return m_folder / name;
    }

    std::vector<fs::path> WriteEveryFormat() {
        WriteEncoded(m_folder / "小鼠 XVID.avi", "XVID", 29.97);
        WriteEncoded(m_folder / "小鼠 100%d.avi", "MJPG", 29.97);
        return {m_folder / "小鼠 XVID.avi", m_folder / "小鼠 100%d.avi",
                Write("未压缩.avi", Uncompressed(30000, 1001))};
    }

    TempFolder m_folder;
};

TEST_F(Reelkin, ReadsEveryFrameInOrderAndStartsAgain) {
    for (const fs::path& path : WriteEveryFormat()) {
        SCOPED_TRACE(path);
        CReelkin reader(path);
        ASSERT_TRUE(reader.StratCapture());
        ASSERT_EQ(reader.GetVideoWidth(), kWidth);
        ASSERT_EQ(reader.GetVideoHeight(), kHeight);
        EXPECT_EQ(reader.GetFrameRate(), 30);
        EXPECT_EQ(CountFrames(reader), kFrames);
        EXPECT_EQ(reader.GrabFrame(), nullptr);
        EXPECT_TRUE(reader.reStartCapture());
        EXPECT_EQ(CountFrames(reader), kFrames);
    }
}

TEST_F(Reelkin, TruncatedFileEndsEarly) {
    for (const fs::path& path : WriteEveryFormat()) {
        SCOPED_TRACE(path);
        const std::string bytes = *ReadWholeFile(path);
        const std::size_t end = std::min(bytes.rfind("idx1"), bytes.size());
        fs::resize_file(path, (bytes.find("movi") + end) / 2);
        CReelkin reader(path);
        ASSERT_TRUE(reader.StratCapture());
        const int count = CountFrames(reader, 3);
        EXPECT_GT(count, 3);
        EXPECT_LT(count, kFrames);
        EXPECT_TRUE(reader.reStartCapture());
        EXPECT_EQ(CountFrames(reader, 3), count);
    }
}

TEST_F(Reelkin, DamagedAndLeftOutFramesKeepTheirTime) {
    constexpr int kBadFrame = 8;
    for (const fs::path& path : WriteEveryFormat()) {
        const std::string whole = *ReadWholeFile(path);
        std::size_t chunk = whole.find("movi") + 4;
        const std::string code = whole.substr(chunk, 4);
        for (int i = 0; i < kBadFrame; ++i) chunk = whole.find(code, chunk + 1);
        const std::size_t length = whole.find(code, chunk + 1) - chunk;

        for (const std::string& bad :
             {Chunk(code, std::string(length - 8, 'U')),
              Chunk(code, "") + Chunk("JUNK", std::string(length - 16, '\0'))}) {
            CReelkin reader(Write("bad.avi", std::string(whole).replace(chunk, length, bad)));
            ASSERT_TRUE(reader.StratCapture());
            EXPECT_EQ(CountFrames(reader, kBadFrame), kFrames) << path;
        }
    }
}

TEST_F(Reelkin, RateComesFromTheStreamElseFromTheFramePeriod) {
    for (const auto& [bytes, rate] : {std::pair{Uncompressed(1240, 100, 40000), 12},
                                      std::pair{Uncompressed(0, 0, 66667), 15}}) {
        CReelkin reader(Write("rate.avi", bytes));
        EXPECT_TRUE(reader.StratCapture());
        EXPECT_EQ(reader.GetFrameRate(), rate);
    }
}

TEST_F(Reelkin, RefusesAllButLocalAviVideos) {
    const std::string good = Uncompressed(25, 1);
    const std::string real = Write("real.avi", good).string();
    std::string sound = good;
    sound.replace(sound.find("vids"), 4, "auds");
    ASSERT_EQ(mkfifo((m_folder / "pipe.avi").c_str(), 0600), 0);

    for (const fs::path& path : std::vector<fs::path>{
             "", m_folder / "missing.avi", m_folder.Path(), m_folder / "pipe.avi",
             Write("empty.avi", ""), Write("text.avi", "not a video at all"),
             Write("sound.avi", sound), Write("cut.avi", good.substr(0, 110)),
             Write("no-rate.avi", Uncompressed(0, 0)), Write("slow.avi", Uncompressed(1, 3)),
             Write("fast.avi", Uncompressed(4'000'000'000, 1)),
             Write("list.avi", "ffconcat version 1.0\nfile real.avi\n"),
             Write("stream.avi", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nfile:" + real +
                                     "\n#EXT-X-ENDLIST\n"),
             "file:" + real, "concat:" + real}) {
        CReelkin reader(path);
        EXPECT_FALSE(reader.StratCapture()) << path;
        EXPECT_EQ(reader.GrabFrame(), nullptr) << path;
    }
}

TEST_F(Reelkin, NameThatLooksLikeAnAddressIsALocalFile) {
    Write("concat:other.avi", Uncompressed(25, 1));
    const fs::path previous = fs::current_path();
    fs::current_path(m_folder.Path());
    CReelkin reader("concat:other.avi");
    EXPECT_TRUE(reader.StratCapture());
    fs::current_path(previous);
    EXPECT_EQ(CountFrames(reader), kFrames);
}

}  // namespace
