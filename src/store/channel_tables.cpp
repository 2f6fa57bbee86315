/*
 * Translates channels and their rulers to and from rows of two tables, both keyed by the channel
 * id. Change bits choose the columns to write: Insert passes all of them, Update those of its
 * caller. The integer columns come from one list, which writing and reading share. The background
 * picture goes its own way, as only some platforms use it.
 */
#include "store/channel_tables.h"

#include <algorithm>

#include "model/change_register.h"
#include "store/number_columns.h"

namespace {

constexpr char kChannelUnread[] = "读取通道信息异常";

// Each entry ties a column to its member and to the change bit that gets it written. Read also
// builds its column list from here, so a new entry takes part in Insert, Update and Read at once.
constexpr NumberColumn<CChannel, int> kIntegers[] = {
    {"HighThreshold", &CChannel::HighThreshold, CHANNEL_DIRTY_THRESHOLDS, 255},
    {"LowThreshold", &CChannel::LowThreshold, CHANNEL_DIRTY_THRESHOLDS, 130},
    {"WaterSurfaceHighThresh", &CChannel::WaterSurfaceHighThresh, CHANNEL_DIRTY_THRESHOLDS, 255},
    {"WaterSurfaceLowThresh", &CChannel::WaterSurfaceLowThresh, CHANNEL_DIRTY_THRESHOLDS, 150},
    {"CalibrationValue", &CChannel::CalibrationValue, CHANNEL_DIRTY_CALIBRATION, 300},
    {"WaterSurfaceLine", &CChannel::WaterSurfaceLine, CHANNEL_DIRTY_GEOMETRY, 0},
    {"StruggleUpLine", &CChannel::StruggleUpLine, CHANNEL_DIRTY_GEOMETRY, 0},
    {"StruggleDownLine", &CChannel::StruggleDownLine, CHANNEL_DIRTY_GEOMETRY, 0},
};

Cells KeyOf(int channelId) {
    return {{"ChannelID", channelId}};
}

bool UsesBackground(const CPlatform& platform) {
    return platform.Arithmetic == kNonUniformBackground;
}

Cells OutlineCells(const Rect& frame) {
    // The edges are put in order, whichever way the frame runs: left 40 and right 10 are stored as
    // Left 10 and Right 40.
    return {{"Left", std::min(frame.left, frame.right)},
            {"Top", std::min(frame.top, frame.bottom)},
            {"Right", std::max(frame.left, frame.right)},
            {"Bottom", std::max(frame.top, frame.bottom)}};
}

Cells ChangedCells(const CPlatform& platform, const CChannel& channel, int bits) {
    Cells cells;
    AppendChanged(cells, kIntegers, channel, bits);
    if (bits & CHANNEL_DIRTY_GEOMETRY)
        Append(cells, OutlineCells(channel.GetOutline()->GetFrame()));
    const auto background = channel.GetBackground();
    // An empty background adds no cell, so an update leaves the stored picture as it is.
    if ((bits & CHANNEL_DIRTY_BACKGROUND) && UsesBackground(platform) && !background.empty()) {
        cells.push_back({"BackGroundPicture", Blob{{background.begin(), background.end()}}});
    }
    return cells;
}

Cells RulerCells(const CChannel& channel) {
    const CRuler& ruler = *channel.GetRuler();
    // The id is among the cells as well as in the key, since Update may have to make the row.
    return {{"ChannelID", channel.ChannelID}, {"sx", ruler.x1}, {"ex", ruler.x2}, {"y", ruler.y}};
}

}  // namespace

int CPlatformChannelTable::Insert(const CPlatform& platform, const CChannel& channel) {
    // The two names are written only here; Update does not touch them.
    Cells cells{{"PlatformName", platform.GetName()}, {"ChannelName", channel.GetName()}};
    Append(cells, ChangedCells(platform, channel, kAllChanges));
    return InsertRow("保存通道信息异常", cells).value_or(kNoId);
}

void CPlatformChannelTable::Update(const CPlatform& platform, const CChannel& channel, int bits) {
    UpdateRow("更新通道信息异常", KeyOf(channel.ChannelID), ChangedCells(platform, channel, bits));
}

CountedPtr<CChannel> CPlatformChannelTable::Read(const CPlatform& platform, int id) {
    // LEFT and RIGHT are join keywords in SQL, hence the brackets. The picture is not in the list,
    // which keeps it out of this read.
    std::string columns = "ChannelName, [Left], Top, [Right], Bottom";
    for (const auto& column : kIntegers) columns += std::string(", ") + column.name;
    CountedPtr<CChannel> channel;
    const bool found = ReadRow(kChannelUnread, columns, KeyOf(id), [&](const Row& row) {
        // A row without a name counts as found but leaves the channel null, so both are tested
        // below.
        if (row.IsNull("ChannelName")) return;
        channel = MakeCounted<CChannel>(row.GetBytes("ChannelName"));
        // LoadBackground looks the picture up by this id, so it must be set before that call.
        channel->ChannelID = id;
        ReadNumbers(row, kIntegers, *channel);
        channel->SetOutline(MakeCounted<CRectShape>(row.GetInt("Left"), row.GetInt("Top"),
                                                    row.GetInt("Right"), row.GetInt("Bottom")));
    });
    if (!found || !channel) return nullptr;
    if (UsesBackground(platform)) LoadBackground(*channel);
    return channel;
}

// Read on its own, so that a damaged picture does not cost the channel and with it its tracks.
void CPlatformChannelTable::LoadBackground(CChannel& channel) {
    const std::string bytes =
        ReadBytes(kErrorDescription, "BackGroundPicture", KeyOf(channel.ChannelID));
    channel.SetBackground({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

std::string CPlatformChannelTable::ReadName(int id) {
    return ReadBytes(kChannelUnread, "ChannelName", KeyOf(id));
}

std::vector<int> CPlatformChannelTable::GetChannelIDs(const std::string& platformName) {
    // The ids are gathered in full before the caller starts on them, so its own reads and
    // deletions do not run inside this query.
    std::vector<int> ids;
    ReadRows("获取平台下所有通道异常", "ChannelID", {{"PlatformName", platformName}},
             [&](const Row& row) { ids.push_back(row.GetInt("ChannelID")); });
    return ids;
}

void CPlatformChannelTable::Delete(int id) {
    DeleteRows(kErrorDescription, KeyOf(id));
}

void CRulerTable::Insert(const CChannel& channel) {
    InsertRow("保存比例尺参数异常", RulerCells(channel));
}

void CRulerTable::Update(const CChannel& channel) {
    WriteRow("更新比例尺参数异常", KeyOf(channel.ChannelID), RulerCells(channel));
}

void CRulerTable::Read(CChannel& channel) {
    ReadRow("读取比例尺参数异常", "*", KeyOf(channel.ChannelID), [&](const Row& row) {
        // A null column takes its own default and the others keep their values: sx 8, ex null and
        // y 20 give a ruler from 8 to 50 at 20. Without a row this is not called.
        channel.SetRuler(MakeCounted<CRuler>(channel.GetName(), row.GetInt("sx", 5),
                                             row.GetInt("ex", 50), row.GetInt("y", 10)));
    });
}

void CRulerTable::Delete(int channelId) {
    DeleteRows(kErrorDescription, KeyOf(channelId));
}
