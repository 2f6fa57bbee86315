/*
 * Turns the INI text of a set-up into a platform with its channels, and notes which frame each
 * channel wants as its background. Objects start with their own defaults, and Section overwrites
 * just the fields whose keys are present. A bad value or a gap in the channel numbers ends the
 * parsing with an exception, so no half-read set-up is returned. Sampling the backgrounds is left
 * to the caller, who has the frames.
 */
#include "scoring/setup_file.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "base/profile.h"
#include "base/text.h"

namespace {

// One section of the text. It refers to the Profile without owning it, so the Profile must outlive
// it.
class Section {
public:
    Section(const Profile& profile, std::string name)
        : m_profile(profile), m_name(std::move(name)) {}

    bool Exists() const { return m_profile.HasSection(m_name); }

    /// False, with the value as it was, when the key is absent or empty.
    template <class Number>
    bool Read(const char* key, Number& value) const {
        const std::string text = m_profile.GetString(m_name, key).value_or("");
        if (text.empty()) return false;
        const char* end = text.data() + text.size();
        const auto result = std::from_chars(text.data(), end, value);
        // The whole text has to be a number: "12px" stops before its end and throws, as does "3.5"
        // for an integer field. The last test is for floating-point fields, where from_chars
        // accepts "inf" and "nan".
        if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
            throw std::runtime_error(
                Format("[%s] %s 不是有效的数值: %s", m_name.c_str(), key, text.c_str()));
        }
        return true;
    }

private:
    const Profile& m_profile;
    std::string m_name;
};

// The results of Read are ignored on purpose, since an absent key is no error and leaves the
// default.
void ReadPlatform(const Section& section, CPlatform& platform) {
    section.Read("Arithmetic", platform.Arithmetic);
    section.Read("TotalAreaThresh", platform.TotalAreaThresh);
    section.Read("TotalActivityThresh", platform.TotalActivityThresh);
    section.Read("StruggleUpAreaThresh", platform.StruggleUpAreaThresh);
    section.Read("StruggleUpActivityThresh", platform.StruggleUpActivityThresh);
    section.Read("StruggleDownAreaThresh", platform.StruggleDownAreaThresh);
    section.Read("StruggleDownActivityThresh", platform.StruggleDownActivityThresh);
    section.Read("StateContinuesThresh", platform.StateContinuesThresh);
    section.Read("StartDelay", platform.StartDelay);
    section.Read("EndDelay", platform.EndDelay);
    section.Read("MouseWidthMin", platform.MouseWidthMin);
    section.Read("MouseWidthMax", platform.MouseWidthMax);
    section.Read("MouseHeightMin", platform.MouseHeightMin);
    section.Read("MouseHeightMax", platform.MouseHeightMax);
    section.Read("VideoWidth", platform.VideoWidth);
    section.Read("VideoHeight", platform.VideoHeight);
    // Checked after reading, on the value that will be used. The other fields are only required to
    // be numbers.
    if (platform.Arithmetic != kUniformBackground && platform.Arithmetic != kNonUniformBackground) {
        throw std::runtime_error("[Platform] Arithmetic 只能是 0 或 1");
    }
}

void ReadChannel(const Section& section, CChannel& channel) {
    // Starts from the outline the channel already has, so a section that gives only `Left` keeps
    // the other three sides.
    Rect contour = channel.GetOutline()->GetFrame();
    section.Read("Left", contour.left);
    section.Read("Top", contour.top);
    section.Read("Right", contour.right);
    section.Read("Bottom", contour.bottom);
    channel.SetOutline(
        MakeCounted<CRectShape>(contour.left, contour.top, contour.right, contour.bottom));
    section.Read("WaterSurfaceLine", channel.WaterSurfaceLine);
    section.Read("StruggleUpLine", channel.StruggleUpLine);
    section.Read("StruggleDownLine", channel.StruggleDownLine);
    section.Read("HighThreshold", channel.HighThreshold);
    section.Read("LowThreshold", channel.LowThreshold);
    section.Read("WaterSurfaceHighThresh", channel.WaterSurfaceHighThresh);
    section.Read("WaterSurfaceLowThresh", channel.WaterSurfaceLowThresh);
}

}  // namespace

ScoringSetup ParseSetup(std::string_view text) {
    const Profile profile = Profile::Parse(text);
    ScoringSetup setup{std::make_unique<CPlatform>(), {}};
    ReadPlatform({profile, "Platform"}, *setup.platform);

    // Runs one past the last permitted index, so that one channel too many is reported rather than
    // ignored.
    for (int index = 0; index <= kMaxChannels; ++index) {
        const Section section(profile, Format("Channel%d", index));
        if (!section.Exists()) continue;
        // The number of channels added so far must equal the index. With [Channel0] and [Channel2]
        // the count is 1 at index 2, which throws. This also makes the index in the text the
        // channel's index in the platform.
        if (index != setup.platform->GetChannelCount() || index == kMaxChannels) {
            throw std::runtime_error(
                Format("通道必须从 [Channel0] 起连续编号, 最多 %d 个", kMaxChannels));
        }
        // Names count from 1 while sections count from 0.
        const auto channel = MakeCounted<CChannel>(ChannelNameOf(index + 1));
        ReadChannel(section, *channel);
        setup.platform->AddChannel(channel);
        // Only a key that is present makes an entry, so a channel without one is not given frame 0
        // by accident.
        if (int frame = 0; section.Read("BackgroundFrame", frame)) {
            setup.backgroundFrames[index] = frame;
        }
    }
    if (setup.platform->GetChannelCount() == 0) throw std::runtime_error("设置中没有 [Channel0]");
    return setup;
}
